/*
 * Checks the clipboard by writing content and reading it back as text, as a registered format and
 * as a bitmap. The tests share one clipboard through Clipboard(), so each writes what it needs
 * before it reads.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/Graphics.h"

namespace {

TEST(ClipboardTest, TextRoundTrip) {
  const QString table = QStringLiteral("Nimi\tLuokka\r\nÄäkkönen\t9A\r\n");
  Clipboard()->SetAsText(table);
  EXPECT_EQ(Clipboard()->AsText(), table);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), QString());
}

TEST(ClipboardTest, OwnFormatsBesideText) {
  const uint32_t fmt = RegisterClipboardFormat(QStringLiteral("Selkar Lomake"));
  EXPECT_GE(fmt, 0xC000u);
  // Names match without regard to case and give the same id; the name read back keeps the spelling
  // registered first.
  EXPECT_EQ(RegisterClipboardFormat(QStringLiteral("selkar lomake")), fmt);
  EXPECT_NE(RegisterClipboardFormat(QStringLiteral("Other")), fmt);
  EXPECT_EQ(ClipboardFormatName(fmt), QStringLiteral("Selkar Lomake"));

  const QByteArray xml("<SelkarForm:X><a/></SelkarForm:X>");
  // Between Open and Close the contents add up, so the text and the buffer are both there
  // afterwards.
  Clipboard()->Open();
  Clipboard()->SetAsText(QStringLiteral("plain"));
  Clipboard()->SetBuffer(fmt, xml);
  Clipboard()->Close();
  EXPECT_TRUE(Clipboard()->HasFormat(fmt));
  EXPECT_EQ(Clipboard()->GetBuffer(fmt), xml);
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("plain"));

  // Without Open a new content replaces the old one.
  Clipboard()->SetAsText(QStringLiteral("only"));
  EXPECT_FALSE(Clipboard()->HasFormat(fmt));
  EXPECT_EQ(Clipboard()->GetBuffer(fmt), QByteArray());
  // 0xBEEF lies below 0xC000, where registered ids start, and is refused.
  EXPECT_THROW(Clipboard()->SetBuffer(0xBEEF, xml), EInvalidOperation);
}

TEST(ClipboardTest, BitmapRoundTrip) {
  TBitmap b(4, 3);
  b.Canvas()->SetPixels(1, 1, clRed);
  Clipboard()->Assign(b);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  TBitmap back;
  Clipboard()->AssignTo(back);
  EXPECT_EQ(back.Width(), 4);
  EXPECT_EQ(back.Pixel(1, 1), clRed);
}

}  // namespace
