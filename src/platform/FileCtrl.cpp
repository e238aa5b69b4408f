#include "platform/FileCtrl.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "platform/Graphics.h"

QStringList MountedDriveRoots() {
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    // Disks have a device node; proc, sysfs, tmpfs and the like do not.
    if (!v.device().startsWith("/dev/")) continue;
    const QString root = QDir::cleanPath(v.rootPath());
    if (root != QStringLiteral("/") && !roots.contains(root)) roots << root;
  }
  std::sort(roots.begin(), roots.end());
  roots.prepend(QStringLiteral("/"));
  return roots;
}

QString DriveOfPath(const QString& Path) {
  const QString path = QDir::cleanPath(QDir(Path).absolutePath());
  QString best = QStringLiteral("/");
  for (const QString& root : MountedDriveRoots()) {
    if (root.size() > best.size() && (path == root || path.startsWith(root + u'/'))) best = root;
  }
  return best;
}

// ---------------------------------------------------------------------------

TDriveComboBox::TDriveComboBox(TComponent* owner) : TCustomComboBox(owner) {
  SetStyle(csDropDownList);
  Refresh();
}

void TDriveComboBox::Refresh() {
  const QString valittu = Drive();
  Items()->Clear();
  for (const QString& root : MountedDriveRoots()) Items()->Add(root);
  const int i = Items()->IndexOf(valittu);
  SetItemIndex(i >= 0 ? i : 0);
}

QString TDriveComboBox::Drive() const {
  const int i = ItemIndex();
  return i >= 0 ? Items()->Get(i) : QString();
}

void TDriveComboBox::SetDrive(const QString& Root) {
  const int i = Items()->IndexOf(QDir::cleanPath(Root));
  if (i < 0 || i == ItemIndex()) return;
  SetItemIndex(i);
  FollowDrive();
}

void TDriveComboBox::SetDirList(TDirectoryListBox* Value) {
  FDirList = Value;
  FollowDrive();
}

void TDriveComboBox::FollowDrive() {
  if (!FDirList || Drive().isEmpty()) return;
  // A folder list already inside the drive stays where it is.
  if (DriveOfPath(FDirList->Directory()) == Drive() && !FDirList->Directory().isEmpty()) return;
  FDirList->SetDirectory(Drive());
}

void TDriveComboBox::Select() {
  FollowDrive();
  TCustomComboBox::Select();
}

// ---------------------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(TComponent* owner) : TCustomListBox(owner) {
  SetStyle(lbOwnerDrawFixed);
  SetDirectory(QDir::currentPath());
}

void TDirectoryListBox::SetDirectory(const QString& Value) {
  QString path = QDir::cleanPath(QDir(Value.isEmpty() ? QDir::currentPath() : Value).absolutePath());
  while (!QFileInfo(path).isDir() && path != QStringLiteral("/")) path = QFileInfo(path).path();
  if (path == FDirectory && Count() > 0) return;
  FDirectory = path;
  QDir::setCurrent(FDirectory);
  Rakenna();
  if (OnChange) OnChange(this);
}

void TDirectoryListBox::Rakenna() {
  FPolut.clear();
  FTasot.clear();
  // Root first, then each folder on the way down.
  QStringList ketju;
  for (QString p = FDirectory;; p = QFileInfo(p).path()) {
    ketju.prepend(p);
    if (p == QStringLiteral("/") || QFileInfo(p).path() == p) break;
  }
  for (int i = 0; i < ketju.size(); ++i) {
    FPolut << ketju[i];
    FTasot << i;
  }
  FAvoin = static_cast<int>(FPolut.size()) - 1;
  QStringList alat = QDir(FDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCollator vertailu;
  vertailu.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(alat.begin(), alat.end(), [&](const QString& a, const QString& b) { return vertailu.compare(a, b) < 0; });
  const QString pohja = FDirectory == QStringLiteral("/") ? FDirectory : FDirectory + u'/';
  for (const QString& n : alat) {
    FPolut << pohja + n;
    FTasot << FAvoin + 1;
  }
  Items()->BeginUpdate();
  Items()->Clear();
  for (const QString& p : FPolut) {
    const QString nimi = QFileInfo(p).fileName();
    Items()->Add(nimi.isEmpty() ? p : nimi);
  }
  Items()->EndUpdate();
  SetItemIndex(FAvoin);
}

QString TDirectoryListBox::GetItemPath(int Index) const {
  return Index >= 0 && Index < FPolut.size() ? FPolut[Index] : QString();
}

int TDirectoryListBox::ItemLevel(int Index) const { return Index >= 0 && Index < FTasot.size() ? FTasot[Index] : 0; }

void TDirectoryListBox::OpenCurrent() {
  const QString p = GetItemPath(ItemIndex());
  if (!p.isEmpty()) SetDirectory(p);
}

void TDirectoryListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* c = Canvas();
  c->FillRect(rect);
  const int korkeus = rect.Bottom - rect.Top;
  const int x = rect.Left + 2 + ItemLevel(index) * std::max(8, korkeus * 3 / 4);
  // A folder glyph: open for the folders on the path, closed below it.
  const TColor teksti = c->Font()->Color();
  const TColor tausta = c->Brush()->Color();
  const int h = std::max(6, korkeus - 6);
  const int w = h + h / 3;
  const int y = rect.Top + (korkeus - h) / 2;
  c->Pen()->SetColor(state.Contains(odSelected) ? teksti : TColor(0x00207090));
  c->Brush()->SetColor(index <= FAvoin ? TColor(0x0080E0F8) : TColor(0x0060C8F0));
  c->Rectangle(x, y + 2, x + w, y + h);
  c->Rectangle(x, y, x + w / 2, y + 3);
  c->Brush()->SetColor(tausta);
  c->Font()->SetColor(teksti);
  if (index < Items()->Count()) c->TextOut(x + w + 4, rect.Top + (korkeus - c->TextHeight(QStringLiteral("Ag"))) / 2,
                                           Items()->Get(index));
}
