// Copies a C++ source file for the fuzzing build, which clang compiles. The
// program's narrow literals must hold GBK bytes, as GCC makes them with
// -fexec-charset=GB18030, but clang only writes UTF-8. So every non-ASCII
// character inside a narrow string or character literal becomes octal escapes
// of its GB18030 bytes, converted by the same iconv that GCC uses. Comments,
// identifiers and u8"", u"", U"" and L"" literals are left as they are.
//
// Usage: gb18030_literals <input> <output>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

class Gb18030Encoder {
 public:
  Gb18030Encoder() : cd_(iconv_open("GB18030", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no GB18030");
  }
  ~Gb18030Encoder() { iconv_close(cd_); }
  Gb18030Encoder(const Gb18030Encoder&) = delete;
  Gb18030Encoder& operator=(const Gb18030Encoder&) = delete;

  std::string Encode(std::string_view utf8) {
    std::string out(4 * utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* target = out.data();
    std::size_t outLeft = out.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &target, &outLeft) == static_cast<std::size_t>(-1)) {
      throw std::runtime_error("not UTF-8: " + std::string(utf8));
    }
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

bool IsIdentifierByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || b == '_' || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') ||
         (b >= 'A' && b <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t Utf8Length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  return b >= 0xC0 ? 2 : 1;
}

class Rewriter {
 public:
  explicit Rewriter(std::string_view source) : src_(source) {}

  std::string Run() {
    while (pos_ < src_.size()) Step();
    return out_;
  }

 private:
  void Step() {
    const std::string_view rest = src_.substr(pos_);
    if (rest.starts_with("//")) {
      CopyLineComment();
    } else if (rest.starts_with("/*")) {
      CopyUntilAfter("*/", 2);
    } else if (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1]))) {
      CopyNumber();
    } else if (IsIdentifierByte(rest[0])) {
      CopyIdentifierOrPrefixedLiteral();
    } else if (rest[0] == '"' || rest[0] == '\'') {
      Literal(/*narrow=*/true);
    } else {
      out_ += src_[pos_++];
    }
  }

  // A line comment ends at a line break that no backslash continues.
  void CopyLineComment() {
    while (pos_ < src_.size()) {
      const char c = src_[pos_++];
      out_ += c;
      if (c == '\n' && !(out_.size() >= 2 && out_[out_.size() - 2] == '\\')) return;
    }
  }

  void CopyUntilAfter(std::string_view end, std::size_t skip) {
    const std::size_t found = src_.find(end, pos_ + skip);
    const std::size_t stop = found == std::string_view::npos ? src_.size() : found + end.size();
    out_.append(src_.substr(pos_, stop - pos_));
    pos_ = stop;
  }

  // A pp-number, so that the quote of a digit separator (1'000) starts no literal.
  void CopyNumber() {
    const std::size_t begin = pos_;
    while (pos_ < src_.size()) {
      const char c = src_[pos_];
      const char previous = pos_ > begin ? src_[pos_ - 1] : '\0';
      const bool sign = (c == '+' || c == '-') &&
                        (previous == 'e' || previous == 'E' || previous == 'p' || previous == 'P');
      const bool separator =
          c == '\'' && pos_ + 1 < src_.size() && IsIdentifierByte(src_[pos_ + 1]);
      if (!(IsIdentifierByte(c) || c == '.' || sign || separator)) break;
      ++pos_;
    }
    out_.append(src_.substr(begin, pos_ - begin));
  }

  void CopyIdentifierOrPrefixedLiteral() {
    const std::size_t begin = pos_;
    while (pos_ < src_.size() && IsIdentifierByte(src_[pos_])) ++pos_;
    const std::string_view word = src_.substr(begin, pos_ - begin);
    out_.append(word);
    if (pos_ >= src_.size() || (src_[pos_] != '"' && src_[pos_] != '\'')) return;
    if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") {
      RawLiteral(word == "R");
    } else if (word == "u8" || word == "u" || word == "U" || word == "L") {
      Literal(/*narrow=*/false);
    }
  }

  void Literal(bool narrow) {
    const char quote = src_[pos_];
    out_ += src_[pos_++];
    while (pos_ < src_.size() && src_[pos_] != quote && src_[pos_] != '\n') {
      if (src_[pos_] == '\\' && pos_ + 1 < src_.size()) {
        out_.append(src_.substr(pos_, 2));
        pos_ += 2;
      } else if (narrow && static_cast<unsigned char>(src_[pos_]) >= 0x80) {
        EscapeCharacter();
      } else {
        out_ += src_[pos_++];
      }
    }
    if (pos_ < src_.size()) out_ += src_[pos_++];
  }

  // Three octal digits each, so a digit that follows is never swallowed.
  void EscapeCharacter() {
    const std::size_t length = Utf8Length(src_[pos_]);
    for (const char byte : encoder_.Encode(src_.substr(pos_, length))) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(byte));
      out_ += escape;
    }
    pos_ += length;
  }

  // Escapes mean nothing in a raw literal, so a narrow one must stay ASCII.
  void RawLiteral(bool narrow) {
    const std::size_t open = src_.find('(', pos_);
    if (open == std::string_view::npos) throw std::runtime_error("unterminated raw literal");
    const std::string close = ")" + std::string(src_.substr(pos_ + 1, open - pos_ - 1)) + "\"";
    const std::size_t found = src_.find(close, open);
    if (found == std::string_view::npos) throw std::runtime_error("unterminated raw literal");
    const std::string_view literal = src_.substr(pos_, found + close.size() - pos_);
    for (const char c : literal) {
      if (narrow && static_cast<unsigned char>(c) >= 0x80) {
        throw std::runtime_error("non-ASCII in a narrow raw literal; write a plain literal");
      }
    }
    out_.append(literal);
    pos_ += literal.size();
  }

  std::string_view src_;
  std::size_t pos_ = 0;
  std::string out_;
  Gb18030Encoder encoder_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gb18030_literals <input> <output>\n";
    return 2;
  }
  try {
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) throw std::runtime_error("cannot read");
    std::ostringstream source;
    source << input.rdbuf();
    const std::string rewritten = Rewriter(source.str()).Run();
    const std::filesystem::path output(argv[2]);
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    std::ofstream(output, std::ios::binary | std::ios::trunc) << rewritten;
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
