/*
 * Drives a pull parser over documents, fragments and files. A load call reports success, then each
 * Scan moves to the next part, whose type, name and content are read from the parser until Scan
 * returns false. ScanAll gathers those parts as Seen values for comparison with a written-out
 * list. Other tests cover refused input, external entities, line ends and declared encodings. The
 * last one parses escaped text back and also gives it to a separate XML checker.
 */
#include "Utils/XmlTools.h"

#include <QFile>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

struct Seen {
  TXmlPartType Type;
  QString Name;
  QString Content;
  bool operator==(const Seen& o) const {
    return Type == o.Type && Name == o.Name && Content == o.Content;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << int(s.Type) << ", " << s.Name.toStdString() << ", \"" << s.Content.toStdString()
      << "\"}";
}

// Runs the parser to its end, so nothing is left to scan afterwards. The values are copied out at
// each step because the next Scan replaces them.
std::vector<Seen> ScanAll(TSafeXmlParser& p) {
  std::vector<Seen> out;
  while (p.Scan()) out.push_back({p.CurPartType(), p.CurName(), p.CurContent()});
  return out;
}

TEST(XmlTools, ReportsTagsAndContentAsTheReaderExpects) {
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFromString(QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE root>\n"
      "<root a=\"1\">\n"
      "<child x=\"&amp;y\">text &lt;here&gt;</child>\n"
      "<empty/>\n"
      "<!-- note -->\n"
      "<data><![CDATA[<raw>]]></data>\n"
      "</root>")));
  // The XML declaration and the DOCTYPE yield no part, and attributes are not parts of their own.
  // The line break after the root start tag counts as content, but those after end tags, the empty
  // tag and the comment do not. The comment comes as ptUnsupported without a name, and CDATA as
  // ordinary content.
  const std::vector<Seen> expected = {
      {ptStartTag, QStringLiteral("root"), QString()},
      {ptContent, QString(), QStringLiteral("\n")},
      {ptStartTag, QStringLiteral("child"), QString()},
      {ptContent, QString(), QStringLiteral("text <here>")},
      {ptEndTag, QStringLiteral("child"), QString()},
      // the line break after the end tag is skipped
      {ptEmptyTag, QStringLiteral("empty"), QString()},
      {ptUnsupported, QString(), QString()},
      {ptStartTag, QStringLiteral("data"), QString()},
      {ptContent, QString(), QStringLiteral("<raw>")},
      {ptEndTag, QStringLiteral("data"), QString()},
      {ptEndTag, QStringLiteral("root"), QString()},
  };
  EXPECT_EQ(ScanAll(p), expected);
  // Scanning past the end keeps answering false.
  EXPECT_FALSE(p.Scan());
}

TEST(XmlTools, AttributesOfTheCurrentTag) {
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFragment(QStringLiteral("<a id=\"7\" name='x &amp; y'/><b>t</b>")));
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurPartType(), ptEmptyTag);
  EXPECT_EQ(p.AttributeValue(QStringLiteral("id")), QLatin1String("7"));
  EXPECT_EQ(p.AttributeValue(QStringLiteral("name")), QLatin1String("x & y"));
  EXPECT_EQ(p.AttributeValue(QStringLiteral("missing")), QString());
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurName(), QLatin1String("b"));
  // Attributes belong to the current tag only: once Scan has moved on to b, the id of a is no
  // longer visible.
  EXPECT_EQ(p.AttributeValue(QStringLiteral("id")), QString());
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurContent(), QLatin1String("t"));
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurPartType(), ptEndTag);
  EXPECT_FALSE(p.Scan());
}

TEST(XmlTools, ExternalEntitiesResolveToNothing) {
  const QString folder = testsupport::NewTempFolder(QStringLiteral("xxe"));
  const QString secretPath = folder + QStringLiteral("secret.txt");
  {
    // The file really exists and is closed at the end of this block, so the missing text below
    // cannot be explained by an unreadable or unflushed file.
    QFile f(secretPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TOPSECRET");
  }
  const QString doc = QStringLiteral(
                          "<?xml version=\"1.0\"?>"
                          "<!DOCTYPE r [<!ENTITY ext SYSTEM \"file://%1\">"
                          "<!ENTITY pub PUBLIC \"-//x//y\" \"http://127.0.0.1:9/e.xml\">"
                          "<!ENTITY in \"inner\">]>"
                          "<r><v>a&ext;b&pub;c&in;</v></r>")
                          .arg(secretPath);
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFromString(doc));
  QString all;
  while (p.Scan()) all += p.CurContent();
  EXPECT_FALSE(all.contains(QLatin1String("TOPSECRET")));
  // Both external entities vanish without failing the load, while the internal one still expands:
  // a, b and c followed by inner.
  EXPECT_EQ(all, QLatin1String("abcinner"));
}

TEST(XmlTools, MalformedInputFailsCleanly) {
  // Each entry breaks a different rule: no content, crossed tags, an unclosed root, an undeclared
  // entity, two roots, a repeated attribute and plain text. In the last, every level repeats the
  // one below 16 times, so a single &e; stands for 65536 copies of the text of a.
  const char* bad[] = {
      "",
      "<r><a></r>",
      "<r>",
      "<r>&undefined;</r>",
      "<a/><b/>",
      "<r a=\"1\" a=\"2\"/>",
      "not xml at all",
      // entity expansion bomb
      "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><r>&e;&e;&e;</r>",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TSafeXmlParser p;
    EXPECT_FALSE(p.LoadFromString(QString::fromUtf8(text)));
    // A failed load must not leave parts of the bad input to be scanned.
    EXPECT_FALSE(p.Scan());
  }
  TSafeXmlParser p;
  EXPECT_FALSE(p.LoadFragment(QStringLiteral("<a><b></a>")));
  EXPECT_FALSE(p.LoadFromFile(testsupport::TempDir() + QStringLiteral("no-such-file.xml")));
  // A failed load does not stop the next one.
  EXPECT_TRUE(p.LoadFromString(QStringLiteral("<ok/>")));
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurPartType(), ptEmptyTag);
}

TEST(XmlTools, LoadsFilesInTheirDeclaredEncoding) {
  const QString path = testsupport::NewTempFolder(QStringLiteral("xmlfile")) + QStringLiteral("a.xml");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes E4 and F6 are ä and ö in ISO-8859-1 but do not form valid UTF-8, so the test
    // passes only if the declared encoding is followed.
    f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xe4\xf6</r>");
  }
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFromFile(path));
  ASSERT_TRUE(p.Scan());
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurPartType(), ptContent);
  EXPECT_EQ(p.CurContent(), QStringLiteral(u"äö"));
}

TEST(XmlTools, FragmentsNeedNoSingleRoot) {
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFragment(QStringLiteral("<a>1</a>\n<a>2</a><?pi data?>")));
  // The line break between the two elements gives no part. A processing instruction is
  // ptUnsupported like a comment, but carries its target as the name.
  const std::vector<Seen> expected = {
      {ptStartTag, QStringLiteral("a"), QString()},
      {ptContent, QString(), QStringLiteral("1")},
      {ptEndTag, QStringLiteral("a"), QString()},
      {ptStartTag, QStringLiteral("a"), QString()},
      {ptContent, QString(), QStringLiteral("2")},
      {ptEndTag, QStringLiteral("a"), QString()},
      {ptUnsupported, QStringLiteral("pi"), QString()},
  };
  EXPECT_EQ(ScanAll(p), expected);
}

TEST(XmlTools, FragmentTextKeepsItsLineEnds) {
  struct Case {
    const char* Fragment;
    const char* Content;
  };
  // XML parsing normally turns CR LF and a lone CR into LF, whereas here they must survive. In the
  // third case the quoted > does not end the tag, so the CR after it is still markup and only the
  // final CR LF is content. In the fourth, the character reference and the literal CR each give
  // one CR.
  const Case cases[] = {
      {"<a>x\r\ny</a>", "x\r\ny"},
      {"<a>x\ry\n</a>", "x\ry\n"},
      {"<a\r\n b=\">\r\">x\r\n</a>", "x\r\n"},  // line ends inside a tag stay markup
      {"<!-- c\r\n --><a>&#13;\r</a>", "\r\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fragment);
    TSafeXmlParser p;
    ASSERT_TRUE(p.LoadFragment(QString::fromUtf8(c.Fragment)));
    QString content;
    // Joining the content parts keeps the check independent of how many pieces the text arrives
    // in.
    while (p.Scan())
      if (p.CurPartType() == ptContent) content += p.CurContent();
    EXPECT_EQ(content, QString::fromUtf8(c.Content));
  }
  // A whole document still reads line ends as XML does.
  TSafeXmlParser p;
  ASSERT_TRUE(p.LoadFromString(QStringLiteral("<a>x\r\ny</a>")));
  ASSERT_TRUE(p.Scan());
  ASSERT_TRUE(p.Scan());
  EXPECT_EQ(p.CurContent(), QStringLiteral("x\ny"));
}

TEST(XmlTools, EscapedContentReadsBackAsWritten) {
  struct Case {
    QString Arvo;
    QString Kirjoitettu;
  };
  // A > is escaped only where it would complete ]]>, which XML forbids in text, so the second > of
  // that case stays. Control characters, U+FFFE and a lone surrogate cannot appear in XML 1.0 and
  // are dropped, while the proper surrogate pair of the emoji is kept.
  const Case cases[] = {
      {QStringLiteral("a & b < c > d"), QStringLiteral("a &amp; b &lt; c > d")},
      {QStringLiteral("x]]>y]>z"), QStringLiteral("x]]&gt;y]>z")},
      {QStringLiteral("rivi\r\nrivi\tsarake"), QStringLiteral("rivi\r\nrivi\tsarake")},
      {QStringLiteral("a") + QChar(0x01) + QChar(0x1f) + QChar(0xfffe) + QChar(0xd800) + QStringLiteral("b"),
       QStringLiteral("ab")},
      {QStringLiteral("\U0001F600 ä \"'"), QStringLiteral("\U0001F600 ä \"'")},
  };
  QStringList dokumentit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arvo.toStdString());
    const QString kirjoitettu = XmlEscapeContent(c.Arvo);
    EXPECT_EQ(kirjoitettu, c.Kirjoitettu);
    const QString dokumentti = QStringLiteral("<v>") + kirjoitettu + QStringLiteral("</v>");
    dokumentit << dokumentti;
    TSafeXmlParser p;
    ASSERT_TRUE(p.LoadFragment(dokumentti));
    ASSERT_TRUE(p.Scan());
    ASSERT_TRUE(p.Scan());
    // The expected text is made by undoing the escapes in the written form, not taken from Arvo,
    // because dropped characters do not come back.
    EXPECT_EQ(p.CurContent(), QString(c.Kirjoitettu).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                                  .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                  .replace(QStringLiteral("&gt;"), QStringLiteral(">")));
  }
  QString virhe;
  EXPECT_TRUE(testsupport::XmlLintAccepts(dokumentit, &virhe)) << virhe.toStdString();
  // Shows that the checker does refuse bad XML, so its approval above means something.
  EXPECT_FALSE(testsupport::XmlLintAccepts(QStringLiteral("<v>a & b</v>")));
}

}  // namespace
