// The board file: its text as written, read back to the same board, and the
// files that are not boards, each with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/board_file_read.h"

namespace goniogrid::formats {
namespace {

// Builds a board whose every part differs from the defaults: an exponent, spaces around a value,
// an empty scale, a decimal comma, and a value with a quote, a backslash, a tab and characters
// beyond ASCII, so the JSON text must escape them. It also sets mark C, a PROJ system, Letter
// paper in landscape, a fractional overlap and a zero margin. Tests use it for the round trip and
// as the board that a refused text must leave unchanged.
TBoardFile FullBoard() {
  TBoardFile board;
  board.Fields[road::TField::Xs] = u"6.26E6";
  board.Fields[road::TField::Ye] = u" 4555000 ";
  board.Fields[road::TField::Scale] = u"";
  board.Fields[road::TField::Xa] = u"6260000,5";
  board.Fields[road::TField::Yb] = u"Ж\"\\\t😀";
  board.Xc = u"6257000";
  board.Yc = u"4570000";
  board.Crs = "+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 +ellps=krass";
  board.Paper = plot::TPaper::Letter;
  board.Orientation = plot::TOrientation::Landscape;
  board.OverlapMm = 7.5;
  board.MarginMm = 0;
  return board;
}

TEST(BoardFile, TextAsWritten) {
  // Written out by hand: the format, the nine fields in the window's order,
  // then C, the system and the paper.
  TBoardFile board;
  // Only C, the system and the page are set. The nine fields keep their defaults, which is why the
  // expected text shows 6260000, 10000 and the others, and the margin shows its default of 10.
  board.Xc = u"6257000";
  board.Yc = u"4570000";
  board.Crs = "EPSG:28404";
  board.Paper = plot::TPaper::A3;
  board.Orientation = plot::TOrientation::Portrait;
  board.OverlapMm = 12.25;
  EXPECT_EQ(BoardFileText(board),
            "{\n"
            "  \"format\": \"goniogrid-board 1\",\n"
            "  \"xs\": \"6260000\",\n"
            "  \"xn\": \"6265000\",\n"
            "  \"yw\": \"4550000\",\n"
            "  \"ye\": \"4555000\",\n"
            "  \"xa\": \"6255000\",\n"
            "  \"ya\": \"4540000\",\n"
            "  \"xb\": \"6254000\",\n"
            "  \"yb\": \"4545000\",\n"
            "  \"scale\": \"10000\",\n"
            "  \"xc\": \"6257000\",\n"
            "  \"yc\": \"4570000\",\n"
            "  \"crs\": \"EPSG:28404\",\n"
            "  \"paper\": \"A3\",\n"
            "  \"orientation\": \"portrait\",\n"
            "  \"overlap\": \"12.25\",\n"
            "  \"margin\": \"10\"\n"
            "}\n");
  // A fresh board has its fields alone.
  const std::string fresh = BoardFileText(TBoardFile());
  // A fresh board writes no C, system or paper keys. The last check finds the scale directly
  // before the closing brace, so the scale is the final key.
  EXPECT_EQ(fresh.find("xc"), std::string::npos);
  EXPECT_EQ(fresh.find("crs"), std::string::npos);
  EXPECT_EQ(fresh.find("paper"), std::string::npos);
  EXPECT_NE(fresh.find("\"scale\": \"10000\"\n}\n"), std::string::npos);
}

// The operation to WGS 84 stands after its system, and only with one.
TEST(BoardFile, OperationStandsAfterItsSystem) {
  TBoardFile board;
  // The operation is written only when a system is present, on the line directly after "crs".
  board.Crs = "EPSG:28404";
  board.CrsOperation = "EPSG:15865";
  const std::string text = BoardFileText(board);
  EXPECT_NE(text.find("  \"crs\": \"EPSG:28404\",\n  \"crs-operation\": \"EPSG:15865\"\n}\n"),
            std::string::npos)
      << text;
  TBoardFile read;
  // A parse that succeeds returns an empty fault, so ASSERT_FALSE marks success here and in the
  // tests below.
  ASSERT_FALSE(ParseBoardFile(text, read));
  EXPECT_EQ(read.CrsOperation, "EPSG:15865");
  EXPECT_TRUE(read == board);
  // With the system cleared, neither "crs" nor "crs-operation" is written, even though
  // CrsOperation still holds its value.
  board.Crs.clear();
  EXPECT_EQ(BoardFileText(board).find("crs"), std::string::npos);
}

TEST(BoardFile, ReadBackGivesTheSameBoard) {
  // The C values stay texts: an empty X and a Y far beyond the single range both come back
  // unchanged. Empty Xc still counts as given, so the "xc and yc go together" rule is not
  // triggered.
  TBoardFile with_c;
  with_c.Xc = u"";
  with_c.Yc = u"-1e39";
  for (const TBoardFile& board : {TBoardFile(), FullBoard(), with_c}) {
    TBoardFile read;
    // Neither of the first two boards has a system, so the parse must replace this leftover value.
    // That shows a successful read resets the whole board rather than merging keys into it.
    read.Crs = "left over";
    const auto fault = ParseBoardFile(BoardFileText(board), read);
    ASSERT_FALSE(fault) << BoardFileFaultText(*fault);
    EXPECT_TRUE(read == board) << BoardFileText(board);
  }
}

TEST(BoardFile, AbsentKeysKeepTheDefaultsAndAnyOrderReads) {
  TBoardFile read;
  // The keys come in no fixed order. The paper word "a2" is accepted in lower case, while the
  // orientation word must match exactly, as the "Portrait" case below shows.
  ASSERT_FALSE(ParseBoardFile(R"({"scale": "25000", "orientation": "landscape",
                                  "format": "goniogrid-board 1", "margin": "5.5",
                                  "xs": "6261000", "paper": "a2"})",
                              read));
  TBoardFile expected;
  expected.Fields[road::TField::Scale] = u"25000";
  expected.Fields[road::TField::Xs] = u"6261000";
  expected.Paper = plot::TPaper::A2;
  expected.Orientation = plot::TOrientation::Landscape;
  expected.MarginMm = 5.5;
  EXPECT_TRUE(read == expected);
  // Xn is absent from the text and keeps its default.
  EXPECT_EQ(read.Fields[road::TField::Xn], u"6265000");
}

TEST(BoardFile, TextsThatAreNotBoards) {
  const struct {
    const char* text;
    TBoardFileFault::TKind kind;
    const char* reason;
  } cases[] = {
      {"", TBoardFileFault::NotJson,
       "not JSON: line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {"{\n  \"format\": \"goniogrid-board 1\",\n  \"xs\": 6260000\n}\n",
       TBoardFileFault::NotString, "the value of \"xs\" is not a string"},
      {"{\"format\": \"goniogrid-board 1\",\n\"xs\" \"1\"}", TBoardFileFault::NotJson,
       "not JSON: line 2, column 8: syntax error while parsing object separator - unexpected "
       "string literal; expected ':'"},
      {"[\"format\", \"goniogrid-board 1\"]", TBoardFileFault::NotObject, "not a JSON object"},
      {"{\"xs\": \"1\"}", TBoardFileFault::NoFormat,
       "no \"format\" key (\"format\": \"goniogrid-board 1\")"},
      {"{\"format\": \"goniogrid-board 2\", \"xs\": \"1\"}", TBoardFileFault::OtherFormat,
       "the format is \"goniogrid-board 2\", not \"goniogrid-board 1\""},
      {"{\"format\": \"goniogrid-board 1\", \"csv\": \"a.csv\"}", TBoardFileFault::UnknownKey,
       "unknown key \"csv\""},
      {"{\"format\": \"goniogrid-board 1\", \"xs\": \"1\", \"xs\": \"2\"}",
       TBoardFileFault::RepeatedKey, "the key \"xs\" is given twice"},
      {"{\"format\": \"goniogrid-board 1\", \"yw\": \"1\\u0000\"}",
       TBoardFileFault::NulCharacter, "the value of \"yw\" contains a NUL character"},
      {"{\"format\": \"goniogrid-board 1\", \"paper\": \"B5\"}", TBoardFileFault::BadValue,
       "\"paper\" must be A4, A3, A2 or Letter"},
      {"{\"format\": \"goniogrid-board 1\", \"orientation\": \"Portrait\"}",
       TBoardFileFault::BadValue, "\"orientation\" must be portrait, landscape or auto"},
      {"{\"format\": \"goniogrid-board 1\", \"overlap\": \"5,5\"}", TBoardFileFault::BadValue,
       "\"overlap\" must be a number of millimetres, 0 or more"},
      {"{\"format\": \"goniogrid-board 1\", \"margin\": \"-1\"}", TBoardFileFault::BadValue,
       "\"margin\" must be a number of millimetres, 0 or more"},
      {"{\"format\": \"goniogrid-board 1\", \"xc\": \"6257000\"}", TBoardFileFault::MarkHalf,
       "\"xc\" and \"yc\" go together"},
      {"{\"format\": 1}", TBoardFileFault::NotString, "the value of \"format\" is not a string"},
  };
  // Each case starts from FullBoard, so a value written before the fault was found would show up
  // in the final comparison.
  for (const auto& c : cases) {
    TBoardFile board = FullBoard();
    const auto fault = ParseBoardFile(c.text, board);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->Kind, c.kind) << c.text;
    EXPECT_EQ(BoardFileFaultText(*fault), c.reason) << c.text;
    // A text that is not a board changes nothing.
    EXPECT_TRUE(board == FullBoard()) << c.text;
  }
  // Too large: a board is far smaller, whatever its spaces.
  TBoardFile board;
  // The text is valid JSON padded past kMaxBoardFileBytes with spaces. It is refused for its size
  // alone, before the contents matter.
  const std::string huge = "{\"format\": \"goniogrid-board 1\"" +
                           std::string(kMaxBoardFileBytes, ' ') + "}";
  const auto fault = ParseBoardFile(huge, board);
  ASSERT_TRUE(fault);
  EXPECT_EQ(BoardFileFaultText(*fault), "larger than 1048576 bytes");
}

TEST(BoardFile, FilesSavedReadAndRefused) {
  // mkdtemp replaces the six X's inside pattern itself, so pattern then names the new directory.
  char pattern[] = "/tmp/board_file_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  // A file name beyond ASCII checks that the path reaches the file system unchanged.
  const std::string saved = (dir / "доска.goniogrid").string();
  SaveBoardFile(saved, FullBoard());
  TBoardFile read;
  ASSERT_FALSE(ReadBoardFile(saved, read));
  EXPECT_TRUE(read == FullBoard());

  const std::string fifo = (dir / "pipe.goniogrid").string();
  // A FIFO must be refused by its file type. Opening a FIFO for reading waits for a writer, so a
  // read attempted first would hang this test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    TBoardFileFault::TKind kind;
    std::string reason;
  } cases[] = {
      {(dir / "missing.goniogrid").string(), TBoardFileFault::Unreadable,
       "No such file or directory"},
      {dir.string(), TBoardFileFault::NotRegular, "not a regular file"},
      {fifo, TBoardFileFault::NotRegular, "not a regular file"},
  };
  for (const auto& c : cases) {
    const auto fault = ReadBoardFile(c.path, read);
    ASSERT_TRUE(fault) << c.path;
    EXPECT_EQ(fault->Kind, c.kind) << c.path;
    EXPECT_EQ(BoardFileFaultText(*fault), c.reason) << c.path;
  }
  std::filesystem::remove_all(dir);
}

TEST(BoardFile, PageTexts) {
  // Each pair converts both ways: the text gives the number, and the number gives back exactly the
  // same shortest text.
  for (const auto& [text, mm] : {std::pair<const char*, double>{"10", 10}, {"7.5", 7.5},
                                 {"0", 0}, {"0.1", 0.1}, {"12.125", 12.125}}) {
    EXPECT_EQ(MillimetresOf(text), mm) << text;
    EXPECT_EQ(MillimetresText(mm), text) << text;
  }
  // Only plain decimals of zero or more are accepted. Signs, exponents, commas, leading spaces,
  // inf and nan are all refused.
  for (const char* bad : {"", "-0.5", "1e3", "5,5", " 5", "inf", "nan"})
    EXPECT_FALSE(MillimetresOf(bad)) << bad;
  // The orientation words are lower case, and "auto" stands for Automatic.
  EXPECT_EQ(OrientationByWord("auto"), plot::TOrientation::Automatic);
  EXPECT_EQ(OrientationByWord("portrait"), plot::TOrientation::Portrait);
  EXPECT_EQ(OrientationByWord("landscape"), plot::TOrientation::Landscape);
  EXPECT_EQ(OrientationWord(plot::TOrientation::Landscape), "landscape");
  EXPECT_FALSE(OrientationByWord("across"));
}

}  // namespace
}  // namespace goniogrid::formats
