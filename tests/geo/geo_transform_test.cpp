// The board's coordinate system through PROJ: what is accepted, what is
// refused and why, and the axis order checked against PROJ's cs2cs.
#include "geo/geo_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/geo_features.h"
#include "gis_support.h"
#include "numbers/utf.h"
#include "tests/ext_support.h"

namespace goniogrid::geo {
namespace {

constexpr const char* kGaussKruger4 =
    "+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 +ellps=krass "
    "+towgs84=25,-141,-78.5,0,0.35,0.736,0 +units=m +no_defs";

constexpr const char* kGaussKruger4Wkt =
    R"(PROJCS["Pulkovo 1942 / Gauss-Kruger zone 4",GEOGCS["Pulkovo 1942",)"
    R"(DATUM["Pulkovo_1942",SPHEROID["Krassowsky 1940",6378245,298.3]],)"
    R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],)"
    R"(PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],)"
    R"(PARAMETER["central_meridian",21],PARAMETER["scale_factor",1],)"
    R"(PARAMETER["false_easting",4500000],PARAMETER["false_northing",0],)"
    R"(UNIT["metre",1],AXIS["Northing",NORTH],AXIS["Easting",EAST]])";

TEST(CheckCrsTest, ProjectedSystemsInMetresAreAcceptedUnderTheirNames) {
  struct Case {
    std::string text;
    std::u16string name;
  };
  const Case cases[] = {
      {"EPSG:28404", u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      {"  epsg:28404\n", u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      {"EPSG:32634", u"WGS 84 / UTM zone 34N"},
      // A compound system: its horizontal part.
      {"EPSG:28404+5705", u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      {"urn:ogc:def:crs:EPSG::28404", u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      {"Pulkovo 1942 / Gauss-Kruger zone 4", u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      {kGaussKruger4Wkt, u"Pulkovo 1942 / Gauss-Kruger zone 4"},
      // A PROJ string names no system.
      {kGaussKruger4, u"unknown"},
      {std::string(kGaussKruger4) + " +type=crs", u"unknown"},
  };
  for (const Case& c : cases) {
    const TCrsCheck check = CheckCrs(c.text);
    EXPECT_TRUE(check.Valid) << c.text << ": " << Utf16ToUtf8(check.Reason);
    EXPECT_EQ(check.Name, c.name) << c.text;
    EXPECT_EQ(check.Reason, u"") << c.text;
  }
}

TEST(CheckCrsTest, RefusedSystemsSayWhy) {
  struct Case {
    std::string text;
    std::u16string reason;  // the whole reason, or where `part` is set a part of it
    bool part = false;
  };
  const Case cases[] = {
      {"",
       u"Не задана система координат планшета. GeoJSON и KML пишутся в долготе и широте "
       u"WGS 84, и для пересчёта нужна система координат, в которой даны координаты "
       u"планшета: код EPSG (например, EPSG:28404), строка PROJ или WKT"},
      {" \t", u"Не задана система координат планшета.", true},
      {"EPSG:999999", u"PROJ не знает системы координат «EPSG:999999»: crs not found"},
      {"+proj=nonsense", u"PROJ не знает системы координат «+proj=nonsense»: ", true},
      {"EPSG:4326",
       u"«EPSG:4326» (WGS 84) — географическая система координат, в градусах; координаты "
       u"планшета плоские прямоугольные, в метрах: нужна проекция, например EPSG:28404"},
      {"EPSG:4284", u"«EPSG:4284» (Pulkovo 1942) — географическая система координат", true},
      {"EPSG:4978", u"«EPSG:4978» (WGS 84) — не плоская прямоугольная система координат"},
      {"EPSG:2263",
       u"Оси системы координат «NAD83 / New York Long Island (ftUS)» измеряются в единицах "
       u"«US survey foot», а координаты планшета — в метрах"},
      {"EPSG:2053",
       u"Оси системы координат «Hartebeesthoek94 / Lo29» направлены не на север и восток"},
      {"urn:ogc:def:ellipsoid:EPSG::7024",
       u"«urn:ogc:def:ellipsoid:EPSG::7024» — не система координат, а эллипсоид"},
      {"urn:ogc:def:datum:EPSG::6284",
       u"«urn:ogc:def:datum:EPSG::6284» — не система координат, а датум"},
      {"+proj=pipeline +step +proj=axisswap +order=2,1",
       u"«+proj=pipeline +step +proj=axisswap +order=2,1» — не система координат, а операция "
       u"пересчёта координат"},
      {"foo", u"«foo» — не код и не точное имя системы координат (PROJ нашёл только «", true},
  };
  for (const Case& c : cases) {
    const TCrsCheck check = CheckCrs(c.text);
    EXPECT_FALSE(check.Valid) << c.text;
    EXPECT_EQ(check.Name, u"") << c.text;
    if (c.part) {
      EXPECT_EQ(check.Reason.rfind(c.reason, 0), 0u) << c.text << ": " << Utf16ToUtf8(check.Reason);
    } else {
      EXPECT_EQ(check.Reason, c.reason) << c.text << ": " << Utf16ToUtf8(check.Reason);
    }
    // The transformation refuses it with the same words.
    try {
      TGeoTransform transform(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const EGeoError& e) {
      EXPECT_EQ(e.Message(), check.Reason);
    }
  }
}

// The board's X is the northing and its Y the easting. EPSG:28404 orders its
// axes northing, easting; UTM and any PROJ string easting, northing: cs2cs
// reads each in its own order and writes EPSG:4326 as latitude, longitude.
// The transformation gives longitude, latitude whatever the system's order.
TEST(GeoTransformTest, AxisOrderAgreesWithCs2cs) {
  if (!test::HaveTool("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  struct Case {
    std::string crs;
    bool north_first;
    std::vector<plot::TGroundPoint> points;
  };
  const std::vector<plot::TGroundPoint> zone4 = {
      {6260000, 4550000}, {6265000, 4555000}, {6255000, 4540000}, {6262002.389, 4550000.447}};
  const Case cases[] = {
      {"EPSG:28404", true, zone4},
      {kGaussKruger4, false, zone4},
      {"EPSG:32634", false, {{6200000, 445000}, {6205000, 450000}, {6194000, 448000}}},
  };
  for (const Case& c : cases) {
    std::vector<test::TXY> in;
    for (const plot::TGroundPoint& p : c.points)
      in.push_back(c.north_first ? test::TXY(p.X, p.Y) : test::TXY(p.Y, p.X));
    const auto out = test::Cs2cs(c.crs, "EPSG:4326", in);
    ASSERT_TRUE(out) << c.crs;
    const TGeoTransform transform(c.crs);
    for (size_t i = 0; i < c.points.size(); ++i) {
      const TLonLat lonlat = transform.ToLonLat(c.points[i]);
      EXPECT_NEAR(lonlat.Lon, (*out)[i].second, 1e-9) << c.crs << " " << i;
      EXPECT_NEAR(lonlat.Lat, (*out)[i].first, 1e-9) << c.crs << " " << i;
      // A change of datum in two dimensions drops the ellipsoidal height it
      // gives: the way back lands up to half a millimetre aside.
      const plot::TGroundPoint back = transform.ToGround(lonlat);
      EXPECT_EXT_NEAR(back.X, c.points[i].X, 1e-3) << c.crs << " " << i;
      EXPECT_EXT_NEAR(back.Y, c.points[i].Y, 1e-3) << c.crs << " " << i;
    }
  }
}

// By hand: UTM zone 34N has its central meridian at 21 degrees east and its
// false easting at 500000 m; the equator is at northing 0.
TEST(GeoTransformTest, UtmCentralMeridianByHand) {
  const TGeoTransform transform("EPSG:32634");
  EXPECT_EQ(transform.CrsName(), u"WGS 84 / UTM zone 34N");
  const TLonLat origin = transform.ToLonLat({0, 500000});
  EXPECT_NEAR(origin.Lon, 21, 1e-12);
  EXPECT_NEAR(origin.Lat, 0, 1e-12);
  const TLonLat north = transform.ToLonLat({6200000, 500000});
  EXPECT_NEAR(north.Lon, 21, 1e-12);
  EXPECT_GT(north.Lat, 55);
  EXPECT_LT(north.Lat, 56);
  // East of the meridian is east.
  EXPECT_GT(transform.ToLonLat({6200000, 510000}).Lon, 21.1);
}

std::u16string GeoFailure(const test::TCapturedRun& run, const std::string& crs) {
  try {
    GeoGrid(run.Record, crs);
  } catch (const EGeoError& e) {
    return e.Message();
  }
  return u"(no failure)";
}

// A board whose coordinates are not of the system given: PROJ either fails
// or puts it outside the system's area of use. Either is refused, naming the
// point and the system.
TEST(GeoTransformTest, BoardOutsideTheSystemIsRefused) {
  const test::TCapturedRun defaults = test::CaptureRun();
  // Zone 5 reaches from 24 to 30 degrees east; the defaults (in zone 4) fall
  // some 950 km west of its meridian.
  const std::u16string zone5 = GeoFailure(defaults, "EPSG:28405");
  EXPECT_EQ(zone5.rfind(u"Точка X 6260000.000, Y 4550000.000 лежит вне области действия "
                        u"системы координат «Pulkovo 1942 / Gauss-Kruger zone 5» (",
                        0),
            0u)
      << Utf16ToUtf8(zone5);
  // Where cs2cs puts it: 55.524391 N, 11.891539 E.
  EXPECT_NE(zone5.find(u": долгота от 24 до 30.01°, широта от 45.18 до 69.47°)"),
            std::u16string::npos)
      << Utf16ToUtf8(zone5);
  EXPECT_NE(zone5.find(u"она пришлась бы на долготу 11.891539°, широту 55.524391°"),
            std::u16string::npos)
      << Utf16ToUtf8(zone5);
  EXPECT_NE(zone5.find(u"Файл не записан"), std::u16string::npos);

  // 10000 km east of the meridian: PROJ still gives a longitude, of nowhere
  // near zone 4; without an area of use (a PROJ string), the way back gives
  // it away.
  const test::TCapturedRun far =
      test::CaptureRun({{test::F::Yw, u"14550000"}, {test::F::Ye, u"14555000"}});
  const std::u16string far_east = GeoFailure(far, "EPSG:28404");
  EXPECT_EQ(far_east.rfind(u"Точка X 6260000.000, Y 14550000.000 лежит вне области действия "
                           u"системы координат «Pulkovo 1942 / Gauss-Kruger zone 4» (",
                           0),
            0u)
      << Utf16ToUtf8(far_east);
  EXPECT_EQ(GeoFailure(far, kGaussKruger4),
            u"PROJ не может пересчитать точку X 6260000.000, Y 14550000.000 из системы координат "
            u"«unknown» в долготу и широту (обратный пересчёт не возвращает точку на место): "
            u"точка вне области этой системы координат. Файл не записан");

  // Easting 100000 km: PROJ cannot transform it at all.
  const std::u16string beyond = GeoFailure(
      test::CaptureRun({{test::F::Yw, u"100000000"}, {test::F::Ye, u"100005000"}}), "EPSG:32634");
  EXPECT_EQ(beyond.rfind(u"PROJ не может пересчитать точку X 6260000.000, Y 100000000.000 из "
                         u"системы координат «WGS 84 / UTM zone 34N» в долготу и широту (",
                         0),
            0u)
      << Utf16ToUtf8(beyond);
  EXPECT_NE(beyond.find(u"): точка вне области этой системы координат. Файл не записан"),
            std::u16string::npos)
      << Utf16ToUtf8(beyond);
}

// A grid the system names that PROJ cannot open: PROJ still makes the
// operation, which then failed on every point, told as a point outside the
// system. The missing grid is named; a grid that is not a regular file is
// never read (a FIFO would block, /dev/stdin would take the program's input:
// their runs are in tests/cli/cli_gis_test.cpp); an optional one ("@") may be
// missing.
TEST(GeoTransformTest, GridsMustBeRegularFilesAndMissingOnesAreNamed) {
  const std::string folder = ::testing::TempDir();
  struct Case {
    std::string grids;
    std::u16string failure;  // empty: accepted
  };
  const Case cases[] = {
      {"/nonexistent/grid.gsb",
       u"PROJ не нашёл файла сетки «/nonexistent/grid.gsb», нужного для пересчёта из системы "
       u"координат «unknown» в WGS 84 (из сети файлы сеток не загружаются)"},
      // Looked for in PROJ's folders, and only there.
      {"no_such_grid_anywhere.tif",
       u"PROJ не нашёл файла сетки «no_such_grid_anywhere.tif», нужного для пересчёта из системы "
       u"координат «unknown» в WGS 84 (из сети файлы сеток не загружаются)"},
      {folder, u"Файл сетки «" + Utf8ToUtf16(folder) +
                   u"», нужный для пересчёта из системы координат «unknown» в WGS 84, — не обычный "
                   u"файл"},
      {"/dev/null",
       u"Файл сетки «/dev/null», нужный для пересчёта из системы координат «unknown» в WGS 84, "
       u"— не обычный файл"},
      {"@/nonexistent/grid.gsb", u""},
      {"@" + folder + ",@/dev/null", u""},
  };
  for (const Case& c : cases) {
    const std::string crs = std::string(kGaussKruger4) + " +nadgrids=" + c.grids;
    try {
      const TGeoTransform transform(crs);
      EXPECT_EQ(c.failure, u"") << c.grids << ": accepted";
      // In zone 4, 18° to 24° east.
      EXPECT_NEAR(transform.ToLonLat({6260000, 4550000}).Lon, 21, 3) << c.grids;
    } catch (const EGeoError& e) {
      EXPECT_EQ(e.Message(), c.failure) << c.grids;
    }
  }
}

}  // namespace
}  // namespace goniogrid::geo
