// A drive list and a folder tree list for folder pickers. Linux has no
// drive letters: the "drives" are the root folder and the mounted disks.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/StdCtrls.h"

class TDirectoryListBox;

// The root folders of the mounted file systems a user browses: "/" first,
// then the mounted devices in path order (pseudo file systems left out).
QStringList MountedDriveRoots();
// The drive (of MountedDriveRoots) holding Path: the longest root it lies in.
QString DriveOfPath(const QString& Path);

class TDriveComboBox : public TCustomComboBox {
 public:
  explicit TDriveComboBox(TComponent* owner = nullptr);

  // The selected drive's root folder.
  QString Drive() const;
  void SetDrive(const QString& Root);
  // The linked folder list follows the selected drive; linking shows the
  // drive in it at once.
  TDirectoryListBox* DirList() const { return FDirList; }
  void SetDirList(TDirectoryListBox* Value);
  // Fills the list again (new disks).
  void Refresh();

 protected:
  void Select() override;

 private:
  void FollowDrive();
  TDirectoryListBox* FDirList = nullptr;
};

// The folders from the drive's root down to the current one, each indented
// one step deeper, followed by the current folder's subfolders. Setting
// Directory makes it the process's current folder, as browsing does.
class TDirectoryListBox : public TCustomListBox {
 public:
  explicit TDirectoryListBox(TComponent* owner = nullptr);

  // Absolute and clean, without a trailing separator except for "/".
  QString Directory() const { return FDirectory; }
  // A missing folder opens its nearest existing parent.
  void SetDirectory(const QString& Value);
  // The folder of an entry.
  QString GetItemPath(int Index) const;
  int ItemLevel(int Index) const;
  // Opens the selected entry's folder.
  void OpenCurrent();

  // The current folder changed.
  TNotifyEvent OnChange;

 protected:
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

 private:
  void Rakenna();
  QString FDirectory;
  QStringList FPolut;
  QList<int> FTasot;
  int FAvoin = -1;
};
