// The clipboard: text and formats of our own registered by name.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

inline constexpr uint32_t CF_TEXT = 1;
inline constexpr uint32_t CF_BITMAP = 2;
inline constexpr uint32_t CF_OEMTEXT = 7;
inline constexpr uint32_t CF_DIB = 8;
inline constexpr uint32_t CF_UNICODETEXT = 13;
inline constexpr uint32_t CF_HDROP = 15;

class TGraphic;
class TPicture;
class TPersistent;

// The number of the format of that name (the same name, the same number);
// numbers start at 0xC000 as in the original.
uint32_t RegisterClipboardFormat(const QString& name);
// The name of a registered format; empty for an unknown number.
QString ClipboardFormatName(uint32_t format);

class TClipboard {
 public:
  TClipboard();
  ~TClipboard();
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  // Between Open and Close the formats set collect; the first one set
  // empties the clipboard. Without Open each set replaces the content.
  void Open();
  void Close();
  void Clear();

  QString AsText() const;
  void SetAsText(const QString& text);
  bool HasFormat(uint32_t format) const;
  int FormatCount() const;

  // Bytes of a registered format (or CF_TEXT/CF_UNICODETEXT as text).
  void SetBuffer(uint32_t format, const QByteArray& data);
  QByteArray GetBuffer(uint32_t format) const;

  // Pictures as a bitmap (CF_BITMAP).
  void Assign(const TPersistent& source);
  // Copies the clipboard's picture into a bitmap or picture.
  void AssignTo(TPersistent& dest) const;

 private:
  void Adding();
  void Commit();
  struct Pending;
  Pending* FPending = nullptr;
  int FOpenCount = 0;
  bool FEmptied = false;
};

// The program's clipboard.
TClipboard* Clipboard();
