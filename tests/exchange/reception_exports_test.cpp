// The reception log as ADIF (.adi) and ADX: every field of a record, the
// names beyond ASCII in their ASCII spelling with lengths in bytes, the
// original text in ADX's _INTL fields, and the ASCII spelling itself.
#include "exchange/reception_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ascii_text.h"

namespace exchange {
namespace {

Reception Sample() {
  return {{2027, 1, 5, 6, 12, 9}, 9410, "AM", std::nullopt,   "45444",
          "Radio Alpha",          "E",  "Eu", "fading <deep>"};
}

// Each <NAME:LENGTH>VALUE of an .adi text, read by the lengths; the value
// is taken as LENGTH bytes, so a wrong length shows as a wrong value.
std::vector<std::pair<std::string, std::string>> AdifFields(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t at = text.find('<');
  while (at != std::string::npos) {
    const std::size_t close = text.find('>', at);
    const std::string tag = text.substr(at + 1, close - at - 1);
    const std::size_t colon = tag.find(':');
    if (colon == std::string::npos) {
      fields.emplace_back(tag, "");
      at = text.find('<', close);
      continue;
    }
    const std::size_t length = std::stoul(tag.substr(colon + 1));
    fields.emplace_back(tag.substr(0, colon), text.substr(close + 1, length));
    at = text.find('<', close + 1 + length);
  }
  return fields;
}

TEST(AdifTest, TheHeaderAndEveryFieldOfARecord) {
  Reception ssb = Sample();
  ssb.mode = "LSB";
  ssb.khz = 5995.25;
  ssb.code = "454";
  ssb.station = "";
  ssb.language = "";
  ssb.target = "";
  ssb.note = "";
  ssb.s_meter_db = -18;
  EXPECT_EQ(AdifText({Sample(), ssb}, "1.2.3"),
            "Receptions logged by Kestrel, exported as ADIF\n"
            "<ADIF_VER:5>3.1.4\n"
            "<PROGRAMID:7>Kestrel\n"
            "<PROGRAMVERSION:5>1.2.3\n"
            "<EOH>\n"
            "\n"
            "<QSO_DATE:8>20270105 <TIME_ON:6>061209 <FREQ:5>9.410 <MODE:2>AM <SWL:1>Y "
            "<RST_RCVD:5>45444 <CALL:11>Radio Alpha <NAME:11>Radio Alpha "
            "<COMMENT:13>fading <deep> <APP_KESTREL_SINPO:5>45444 <APP_KESTREL_LANGUAGE:1>E "
            "<APP_KESTREL_TARGET:2>Eu <EOR>\n"
            "\n"
            "<QSO_DATE:8>20270105 <TIME_ON:6>061209 <FREQ:7>5.99525 <MODE:3>SSB "
            "<SUBMODE:3>LSB <SWL:1>Y <RST_RCVD:3>454 <APP_KESTREL_SINPO:3>454 "
            "<APP_KESTREL_S_METER_DB:3>-18 <EOR>\n");
}

TEST(AdifTest, EachModeInAdifsEnumeration) {
  struct Case {
    const char* mode;
    const char* adif;
    const char* submode;
  };
  const Case cases[] = {{"AM", "AM", ""},  {"USB", "SSB", "USB"}, {"LSB", "SSB", "LSB"},
                        {"CW", "CW", ""},  {"FM", "FM", ""},      {"RTTY", "RTTY", ""},
                        {"FAX", "FAX", ""}};
  for (const Case& c : cases) {
    Reception r = Sample();
    r.mode = c.mode;
    std::string mode, submode;
    for (const auto& [name, value] : AdifFields(AdifText({r}, "1"))) {
      if (name == "MODE") mode = value;
      if (name == "SUBMODE") submode = value;
    }
    EXPECT_EQ(mode, c.adif) << c.mode;
    EXPECT_EQ(submode, c.submode) << c.mode;
  }
}

TEST(AdifTest, NamesBeyondAsciiAreSpelledInAsciiAndLengthsAreBytes) {
  Reception r = Sample();
  r.station = "Rádio Nacional de España";
  r.note = "Grüße “aus” Zürich – 5×5 Ωmega";
  const std::string text = AdifText({r}, "1");
  for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << text;
  std::string call, name, comment;
  for (const auto& [field, value] : AdifFields(text)) {
    if (field == "CALL") call = value;
    if (field == "NAME") name = value;
    if (field == "COMMENT") comment = value;
  }
  EXPECT_EQ(call, "Radio Nacional de Espana");
  EXPECT_EQ(name, "Radio Nacional de Espana");
  EXPECT_EQ(comment, "Grusse \"aus\" Zurich - 5x5 Omega");
  EXPECT_NE(text.find("<NAME:24>Radio Nacional de Espana <COMMENT:31>"), std::string::npos);
}

TEST(AsciiSpellingTest, EachCharacterInItsNearestAsciiSpelling) {
  struct Case {
    const char* text;
    const char* ascii;
  };
  const Case cases[] = {
      {"Radio Alpha", "Radio Alpha"},
      {"Ö1 Österreich", "O1 Osterreich"},
      {"Rádió Kossuth", "Radio Kossuth"},
      {"Ÿçñ ÀÉÎÕÜ àéîõü", "Ycn AEIOU aeiou"},
      {"Æ æ Œ œ ß Þ þ Ð ð Ø ø", "AE ae OE oe ss Th th D d O o"},
      {"Łódź Świętokrzyskie Čeština Řeka", "Lodz Swietokrzyskie Cestina Reka"},
      {"Radio Românía Internațional", "Radio Romania International"},
      {"Радио России", "Radio Rossii"},
      {"Голос Житомира, Щучье, Юрьев", "Golos Zhitomira, Shchuche, Yurev"},
      {"Ελληνική Ραδιοφωνία", "Elliniki Radiofonia"},
      {"“Voice” ‘of’ – — … €", "\"Voice\" 'of' - - ... EUR"},
      {"中国国际广播电台", "????????"},
      {"إذاعة", "?????"},
      {"line\nend\ttab", "line end tab"},
      {"bad \xFF byte", "bad ? byte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiSpelling(c.text), c.ascii) << c.text;
    EXPECT_TRUE(IsAscii(AsciiSpelling(c.text))) << c.text;
  }
  EXPECT_TRUE(IsAscii("plain"));
  EXPECT_FALSE(IsAscii("plaïn"));
}

TEST(AdxTest, TheSameRecordsInXmlWithTheOriginalTexts) {
  Reception r = Sample();
  r.station = "Радио России & Co";
  r.note = "\"loud\" <S9+10> 'clear'";
  r.mode = "USB";
  EXPECT_EQ(AdxText({r}, "1.2.3"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ADX>\n"
            "  <HEADER>\n"
            "    <ADIF_VER>3.1.4</ADIF_VER>\n"
            "    <PROGRAMID>Kestrel</PROGRAMID>\n"
            "    <PROGRAMVERSION>1.2.3</PROGRAMVERSION>\n"
            "  </HEADER>\n"
            "  <RECORDS>\n"
            "    <RECORD>\n"
            "      <QSO_DATE>20270105</QSO_DATE>\n"
            "      <TIME_ON>061209</TIME_ON>\n"
            "      <FREQ>9.410</FREQ>\n"
            "      <MODE>SSB</MODE>\n"
            "      <SUBMODE>USB</SUBMODE>\n"
            "      <SWL>Y</SWL>\n"
            "      <RST_RCVD>45444</RST_RCVD>\n"
            "      <CALL>Radio Rossii &amp; Co</CALL>\n"
            "      <NAME>Radio Rossii &amp; Co</NAME>\n"
            "      <NAME_INTL>Радио России &amp; Co</NAME_INTL>\n"
            "      <COMMENT>&quot;loud&quot; &lt;S9+10&gt; &apos;clear&apos;</COMMENT>\n"
            "      <COMMENT_INTL>&quot;loud&quot; &lt;S9+10&gt; &apos;clear&apos;</COMMENT_INTL>\n"
            "      <APP PROGRAMID=\"Kestrel\" FIELDNAME=\"SINPO\" TYPE=\"S\">45444</APP>\n"
            "      <APP PROGRAMID=\"Kestrel\" FIELDNAME=\"LANGUAGE\" TYPE=\"S\">E</APP>\n"
            "      <APP PROGRAMID=\"Kestrel\" FIELDNAME=\"TARGET\" TYPE=\"S\">Eu</APP>\n"
            "    </RECORD>\n"
            "  </RECORDS>\n"
            "</ADX>\n");
}

}  // namespace
}  // namespace exchange
