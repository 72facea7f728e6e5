// The survey log's reader: the form and separator found from the first
// line, each row's cells or its problem, and the memory it holds.
#include "formats/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/log_json_read.h"
#include "numbers/utf.h"

namespace {

using goniogrid::Utf16ToUtf8;
using goniogrid::formats::ELogHeader;
using goniogrid::formats::TLogFormat;
using goniogrid::formats::TLogReader;
using goniogrid::survey::TLogColumn;
using goniogrid::survey::TLogRow;

// A source over a text, handing it out `piece` bytes at a time.
TLogReader::TSource Over(std::string text, std::size_t piece = 7) {
  return
      [text = std::move(text), at = std::size_t{0}, piece](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({piece, size, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return n;
      };
}

std::string Cell(const TLogRow& row, TLogColumn column) {
  const auto& cell = row.Cell(column);
  return cell ? Utf16ToUtf8(*cell) : "<none>";
}

std::string HeaderProblem(const std::string& text) {
  try {
    TLogReader reader(Over(text), goniogrid::formats::ReadJsonLogRow);
  } catch (const ELogHeader& e) {
    return Utf16ToUtf8(e.Message());
  }
  return "";
}

// The separator is the one the header holds, whatever the cells hold; a
// header with none or with two kinds is refused.
TEST(LogReaderTest, SeparatorFromTheHeader) {
  struct TCase {
    std::string text;
    char separator;
  };
  const TCase cases[] = {
      {"id;alpha;beta\n7;17,5;115 56\n", ';'},
      {"id,alpha,beta\n7,17.5,\"115;56\"\n", ','},
      {"id\talpha\tbeta\n7\t17.5\t115 56\n", '\t'},
      {"\xEF\xBB\xBFid;alpha;beta\r\n7;17.5;115 56\r\n", ';'},  // byte order mark, CR LF
      {" alpha ; beta ;id\n17.5;115 56;7\n", ';'},              // blanks around the names
  };
  for (const TCase& c : cases) {
    TLogReader reader(Over(c.text), goniogrid::formats::ReadJsonLogRow);
    EXPECT_EQ(reader.Format(), TLogFormat::Csv);
    EXPECT_EQ(reader.Separator(), c.separator) << c.text;
    const auto row = reader.Next();
    ASSERT_TRUE(row) << c.text;
    EXPECT_EQ(Utf16ToUtf8(row->Problem), "") << c.text;
    EXPECT_EQ(row->Line, 2u);
    EXPECT_EQ(Cell(*row, TLogColumn::Id), "7") << c.text;
    EXPECT_FALSE(reader.Next());
  }
  EXPECT_EQ(HeaderProblem("id alpha beta\n"),
            "строка 1: в заголовке нет разделителя: точки с запятой, запятой или табуляции");
  EXPECT_EQ(HeaderProblem("id;alpha,beta\n"),
            "строка 1: в заголовке разные разделители: «;» и «,»");
  EXPECT_EQ(HeaderProblem("alpha;beta\tid\n"),
            "строка 1: в заголовке разные разделители: «;» и «табуляция»");
  EXPECT_EQ(HeaderProblem(""), "строка 1: журнал пуст: нет строки заголовка");
  EXPECT_EQ(HeaderProblem("alpha;beta;alpha\n"), "строка 1: столбец дважды: «alpha»");
  EXPECT_EQ(HeaderProblem("id;alpha\n"), "строка 1: в заголовке нет столбца beta");
  EXPECT_EQ(HeaderProblem("Alpha;beta\n").rfind("строка 1: неизвестный столбец «Alpha»", 0), 0u);
}

// Each row comes with its cells (an empty cell is none) or its problem, and
// the rows after a bad one are read as ever.
TEST(LogReaderTest, EachRowItsCellsOrItsProblem) {
  const std::string text =
      "id;alpha;beta;depth\n"
      "1;17 49.8;115 56.0;\n"
      "\n"
      "3;17 49.8\n"
      "4;\"17°49'48\"\"\";115 56.0;2.5\n"
      "5;\"17 49.8;115 56.0;1\n"
      "6;\"17\" x;115;1\n"
      "7;17\xFF;115;1\n" +
      std::string(70000, 'x') +
      "\n"
      "9;1;2;3\n";
  TLogReader reader(Over(text, 4096), goniogrid::formats::ReadJsonLogRow);
  struct TExpected {
    unsigned line;
    std::string problem;
  };
  const TExpected expected[] = {
      {2, ""},
      {3, "пустая строка"},
      {4, "полей 2, а столбцов в заголовке 4 (разделитель «;»)"},
      {5, ""},
      {6, "кавычка не закрыта"},
      {7, "после закрывающей кавычки не разделитель"},
      {8, "текст не в UTF-8"},
      {9, "длиннее 65536 байт"},
      {10, ""},
  };
  std::vector<TLogRow> rows;
  for (const TExpected& e : expected) {
    const auto row = reader.Next();
    ASSERT_TRUE(row) << e.line;
    EXPECT_EQ(row->Line, e.line);
    EXPECT_EQ(Utf16ToUtf8(row->Problem), e.problem) << e.line;
    rows.push_back(*row);
  }
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(Cell(rows[0], TLogColumn::Beta), "115 56.0");
  EXPECT_EQ(Cell(rows[0], TLogColumn::Depth), "<none>");
  EXPECT_EQ(Cell(rows[0], TLogColumn::Xa), "<none>");
  EXPECT_EQ(Cell(rows[3], TLogColumn::Alpha), "17°49'48\"");
  EXPECT_EQ(Cell(rows[3], TLogColumn::Depth), "2.5");
  EXPECT_EQ(Cell(rows[8], TLogColumn::Depth), "3");
}

// JSON Lines: found by the "{" of the first line, which is a row; strings
// and numbers are the cells' texts, null none.
TEST(LogReaderTest, JsonLines) {
  TLogReader reader(Over(" {\"id\": 7, \"alpha\": \"17 49.8\", \"beta\": 115.5, \"depth\": null, "
                         "\"xc\": 6257000.25}\n"
                         "[1]\n"
                         "{\"alpha\": 1,\n"
                         "{\"alpha\": true}\n"
                         "{\"gamma\": 1}\n"
                         "{}\n"),
                    goniogrid::formats::ReadJsonLogRow);
  EXPECT_EQ(reader.Format(), TLogFormat::JsonLines);
  const auto first = reader.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Line, 1u);
  EXPECT_EQ(Utf16ToUtf8(first->Problem), "");
  EXPECT_EQ(Cell(*first, TLogColumn::Id), "7");
  EXPECT_EQ(Cell(*first, TLogColumn::Alpha), "17 49.8");
  EXPECT_EQ(Cell(*first, TLogColumn::Beta), "115.5");
  EXPECT_EQ(Cell(*first, TLogColumn::Depth), "<none>");
  EXPECT_EQ(Cell(*first, TLogColumn::Xc), "6257000.25");
  const char* problems[] = {
      "не объект JSON",
      "не JSON",
      "ключ «alpha»: значение не строка и не число",
      "неизвестный ключ «gamma» (столбцы журнала: id, alpha, beta, depth, xa, ya, xb, yb, xc, yc)",
      "",
  };
  for (unsigned i = 0; i < std::size(problems); ++i) {
    const auto row = reader.Next();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Line, i + 2);
    EXPECT_EQ(Utf16ToUtf8(row->Problem), problems[i]);
  }
  EXPECT_FALSE(reader.Next());
}

// A log made as it is read, never whole in memory: the reader holds no more
// after a million rows than after a thousand, and no more than its chunk and
// its longest line.
TEST(LogReaderTest, MemoryDoesNotGrowWithTheLog) {
  constexpr std::uint64_t kRows = 1000000;
  std::uint64_t made = 0;
  std::string pending = "id;alpha;beta;depth\n";
  const auto source = [&](char* buffer, std::size_t size) -> std::size_t {
    while (pending.size() < size && made < kRows) {
      pending += std::to_string(made) + ";17 49.8;115 56.0;12.4\n";
      ++made;
    }
    const std::size_t n = std::min(size, pending.size());
    std::memcpy(buffer, pending.data(), n);
    pending.erase(0, n);
    return n;
  };
  TLogReader reader(source, goniogrid::formats::ReadJsonLogRow);
  std::uint64_t rows = 0;
  std::size_t held_at_thousand = 0;
  while (const auto row = reader.Next()) {
    ASSERT_EQ(row->Problem, u"") << row->Line;
    if (++rows == 1000) held_at_thousand = reader.MostHeld();
  }
  EXPECT_EQ(rows, kRows);
  EXPECT_GT(held_at_thousand, 0u);
  EXPECT_EQ(reader.MostHeld(), held_at_thousand);
  EXPECT_LE(reader.MostHeld(), 2 * goniogrid::formats::kMostLogLine + 1024);
}

}  // namespace
