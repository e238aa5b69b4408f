#include "config/HoploParams.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

QString Dump(const TParamList& list) {
  QStringList parts;
  for (int i = 0; i < list.Count(); ++i) {
    QString k, v;
    list.ItemByIndex(i, k, v);
    parts << k + "=" + v;
  }
  return parts.join('|');
}

TEST(HoploParamsTest, KeysMatchWithoutCase) {
  TParamList list;
  list.Add("Name", "one");
  list.Add("name", "two");
  EXPECT_EQ(QString("one"), list.GetItemNoBreaks("NAME"));
  EXPECT_EQ(0, list.IndexOf("nAmE"));
  EXPECT_TRUE(list.Exists("name"));
  EXPECT_FALSE(list.Exists("nam"));
  EXPECT_EQ((TStringArray{"one", "two"}), list.CollectStrings("NAME"));
  EXPECT_EQ(QString("Name"), list.GetKeyByIndex(0));

  list.SetItem("NAME", "changed");
  list.SetItem("NEW", "x");
  EXPECT_EQ(QString("Name=changed|name=two|new=x"), Dump(list));

  list.Delete("nAME");
  EXPECT_EQ(QString("new=x"), Dump(list));
  QString v = "stale";
  EXPECT_FALSE(list.TryGetItem("name", v));
  EXPECT_EQ(QString(), v);
  EXPECT_EQ(QString(), list.GetItemWithBreaks("name"));
  EXPECT_THROW(list.GetByIndex(1), EListError);
  EXPECT_THROW(list.GetKeyByIndex(-1), EListError);
  list.Clear();
  EXPECT_EQ(0, list.Count());
}

TEST(HoploParamsTest, LineBreaksAreDroppedOnlyInTheNoBreaksForm) {
  TParamList list;
  list.Add("k", "a\r\nb");
  QString v;
  EXPECT_EQ(QString("ab"), list.GetItemNoBreaks("k"));
  EXPECT_TRUE(list.TryGetItem("k", v));
  EXPECT_EQ(QString("ab"), v);
  EXPECT_EQ(QString("ab"), list.GetByIndex(0));
  EXPECT_EQ((TStringArray{"ab"}), list.CollectStrings("k"));
  EXPECT_EQ(QString("a\r\nb"), list.GetItemWithBreaks("k"));
  QString k;
  list.ItemByIndex(0, k, v);
  EXPECT_EQ(QString("a\r\nb"), v);
}

TEST(HoploParamsTest, SortedInsertionKeepsAdditionOrderOfEquals) {
  TParamList fresh;
  fresh.SetSorted(true);
  EXPECT_TRUE(fresh.Sorted());
  fresh.Add("b", "2");
  fresh.Add("A", "1");
  fresh.Add("a", "0");
  EXPECT_EQ(QString("a=0|A=1|b=2"), Dump(fresh));
  fresh.Add("A", "0");
  EXPECT_EQ(QString("a=0|A=0|A=1|b=2"), Dump(fresh));
  fresh.SetSorted(false);
  fresh.Add("0", "last");
  EXPECT_EQ(QString("0"), fresh.GetKeyByIndex(4));
}

TEST(HoploParamsTest, SuffixAppendAndIntegers) {
  TParamList list;
  list.Add("X-Amz-Meta-Version", "1");
  EXPECT_EQ(QString("Version"), list.GetKeySuffix("x-amz-meta-"));
  EXPECT_EQ(QString(), list.GetKeySuffix("nothing"));

  TParamList source;
  source.Add("x", "1");
  source.Add("x", "2");
  source.Add("y", "3");
  TParamList noDup;
  noDup.Append(source, false);
  // Taken from the last to the first: x=2 is stored, then x=1 replaces it.
  EXPECT_EQ(QString("y=3|x=1"), Dump(noDup));
  TParamList dup;
  dup.Append(source, true);
  EXPECT_EQ(QString("y=3|x=2|x=1"), Dump(dup));

  TParamList nums;
  nums.Add("n", "5");
  nums.Add("N", "x");
  nums.Add("n", "-7");
  EXPECT_EQ((TIntegerArray{5, -1, -7}), nums.CollectIntegers("n", -1));
}

TEST(HoploParamsTest, ParseString) {
  const struct {
    const char* source;
    QString expected;
  } cases[] = {
      {"", ""},
      {"a=1&b=&&=x&c", "a=1|b=|c="},
      {"a%20b=c+d", "a b=c d"},
      {"k=%C3%A4", QString::fromUtf8("k=ä")},
      // Not valid UTF-8 as a whole: every byte is read as Windows-1252.
      {"k=%C3%A4%e4", QString::fromUtf8("k=Ã¤ä")},
      {"k=%E4", QString::fromUtf8("k=ä")},
      {"k=%zz%4", QString("k=") + QChar(0) + QChar(0)},
      {"k=a%C2%A0b&", "k=a b"},
      {"x=1=2", "x=1=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    TParamList list;
    list.ParseString(QString::fromUtf8(c.source));
    EXPECT_EQ(c.expected, Dump(list));
  }
}

TEST(HoploParamsTest, BuildQueryString) {
  TParamList list;
  list.Add("Foo", "a b");
  EXPECT_EQ(QString("foo=a+b"), list.BuildQueryString());
  EXPECT_EQ(QString("foo=a%20b"), list.BuildQueryString(true));
  list.Add("Ä x", QString::fromUtf8("ä/=&~!*"));
  EXPECT_EQ(QString("foo=a+b&%C3%A4+x=%C3%A4%2F%3D%26~!*"), list.BuildQueryString());
  list.Add("foo", "2");
  EXPECT_EQ(QString("Foo=a%20b&Foo=2&FOO=a%20b&FOO=2"), list.BuildQueryString({"Foo", "missing", "FOO"}, true));
  EXPECT_EQ(QString(), TParamList().BuildQueryString());
  // Round trip through the parser.
  TParamList back;
  back.ParseString(list.BuildQueryString());
  EXPECT_EQ(QString::fromUtf8("ä/=&~!*"), back.GetItemNoBreaks("ä x"));
}

TEST(HoploParamsTest, UrlEncodeUtf8Table) {
  EXPECT_EQ(QString("AZaz09!*-._~"), UrlEncodeUtf8("AZaz09!*-._~", false));
  EXPECT_EQ(QString("%C3%A4+%E2%82%AC%27%28"), UrlEncodeUtf8(QString::fromUtf8("ä €'("), false));
  EXPECT_EQ(QString("%20"), UrlEncodeUtf8(" ", true));
}

const char* kBoundaryType = "multipart/form-data; boundary=XyZ";

TEST(HoploParamsTest, MultipartFieldsAndFiles) {
  const QString body =
      "preamble\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n"
      "Content-Type: text/plain; charset=utf-8\r\n"
      "\r\n"
      "line1\r\nline2\r\n"
      "--XyZ\r\n"
      "content-disposition: form-data; name=plain\r\n"
      "\r\n"
      "value\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"named\"\r\n"
      "Content-Type: application/octet-stream; name=\"type.bin\"\r\n"
      "\r\n"
      "bin\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data\r\n"
      "\r\n"
      "no field name\r\n"
      "--XyZ--\r\n"
      "epilogue";
  TParamList list;
  list.ParseMultiPart(body, kBoundaryType);
  EXPECT_EQ(QString("f=line1\r\nline2|Filename=a.txt|plain=value|named=bin|Filename=type.bin"), Dump(list));
}

TEST(HoploParamsTest, MultipartNestingAndOddInput) {
  const QString nested =
      "--outer\r\n"
      "Content-Type: multipart/mixed; boundary=\"inner\"\r\n"
      "\r\n"
      "--inner\r\n"
      "Content-Disposition: form-data; name=\"a\"\r\n"
      "\r\n"
      "A\r\n"
      "--inner--\r\n"
      "--outer\r\n"
      "Content-Type: message/rfc822\r\n"
      "\r\n"
      "Content-Disposition: form-data; name=\"m\"\r\n"
      "\r\n"
      "M\r\n"
      "--outer--";
  TParamList list;
  list.ParseMultiPart(nested, "Multipart/Form-Data; Boundary=outer");
  EXPECT_EQ(QString("a=A|m=M"), Dump(list));

  // A blank before the opening quote keeps the quotes in the value.
  TParamList quoted;
  quoted.ParseMultiPart("--b\r\nContent-Disposition: form-data; name= \"q\"\r\n\r\nv\r\n--b--",
                        "multipart/form-data; boundary=b");
  EXPECT_EQ(QString("\"q\"=v"), Dump(quoted));

  // No closing delimiter: the part runs to the end of the body.
  TParamList open;
  open.ParseMultiPart("--b\r\nContent-Disposition: form-data; name=x\r\n\r\ntail", "multipart/form-data; boundary=b");
  EXPECT_EQ(QString("x=tail"), Dump(open));

  const struct {
    const char* body;
    const char* type;
  } nothing[] = {
      {"", kBoundaryType},
      {"--XyZ\r\nContent-Disposition: form-data; name=x\r\n\r\nv", "text/plain; boundary=XyZ"},
      {"no delimiter at all", kBoundaryType},
      {"--XyZ--", kBoundaryType},
      {"--XyZ", kBoundaryType},
  };
  for (const auto& c : nothing) {
    SCOPED_TRACE(c.body);
    TParamList l;
    l.ParseMultiPart(c.body, c.type);
    EXPECT_EQ(0, l.Count());
  }

  // Deep nesting ends quietly instead of exhausting the stack.
  QString deep;
  for (int i = 0; i < 5000; ++i) deep += "--b\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n";
  TParamList d;
  d.ParseMultiPart(deep, "multipart/form-data; boundary=b");
  EXPECT_EQ(0, d.Count());
}

}  // namespace
