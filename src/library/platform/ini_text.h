#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The text of an INI file, read as GetPrivateProfileIntW reads it and edited
// one key at a time, with every byte of every line that an edit does not
// change kept as it was.
//
// Any bytes are accepted. A file that starts with FF FE or FE FF is UTF-16
// (little- or big-endian, an odd last byte kept, a lone surrogate in a name
// read as U+FFFD); any other is 8-bit, its
// names read as UTF-8 after an optional byte-order mark (names in another
// code page match nothing). Lines end at CR LF, LF or a lone CR. A line that
// starts with "[" and holds "]" heads a section named by the text up to its
// last "]"; other lines are keys, "name=value" or a bare name. Names match
// without regard to case (simple case folding); spaces, tabs and Ctrl-Z
// around names and values do not count. Only the first section of a name
// counts, and within it the first line of a key.
class IniText {
 public:
  explicit IniText(std::string_view bytes);

  // The file as it now stands: the bytes given until Set changes them.
  std::string Bytes() const;

  // The key's value in the file's code units (bytes of an 8-bit file, units
  // of a UTF-16 one), without one pair of matching quotes around it. nullopt
  // when the section or the key is missing or the key line has no "=".
  std::optional<std::u16string> Value(std::wstring_view section, std::wstring_view key) const;

  // What GetPrivateProfileIntW reads: the number at the start of the value
  // (a sign, then decimal digits or "0x", "0o", "0b" and digits of that
  // base, wrapping at 32 bits), 0 when it starts with none. `defaultValue`
  // when Value would be nullopt or empty.
  int Integer(std::wstring_view section, std::wstring_view key, int defaultValue) const;

  // Sets the key to `value` (names and value one line of text each), encoded
  // in the file's form (UTF-8 for an 8-bit file). The key's line becomes
  // "name=value", the name spelled as the line had it (spaces, quotes and
  // anything else on the line go); a missing key becomes a line after the
  // section's last line that is not blank, a missing section goes at the end
  // of the file. New lines take the file's first line break (CR LF when it
  // has none); a file without a final line break keeps without. Setting a
  // key to the text that already stands after its "=" changes nothing.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);

 private:
  enum class Form { kBytes, kUtf16LittleEndian, kUtf16BigEndian };
  struct Lookup;

  Lookup Find(std::wstring_view section, std::wstring_view key) const;
  bool NameIs(std::size_t begin, std::size_t end, std::wstring_view wanted) const;
  std::u16string Encode(std::wstring_view text) const;
  std::u16string LineBreak() const;

  Form form_ = Form::kBytes;
  std::u16string units_;  // the byte-order mark included
  std::size_t body_ = 0;  // the first unit after the byte-order mark
  std::string oddByte_;   // a UTF-16 file's odd last byte
};

}  // namespace tolvane
