/*
 * Serves the file and attachment commands from maps in memory, with no disk behind them. OPEN
 * turns a name into a numbered handle; READ, WRIT, SIZE, NAME, FKOR and CLSF then work through
 * OnHandle, which finds the handle and holds the area's Mutex for them. The attachment commands
 * work on the stored files directly, by name or card number. A file's key in Files ties it all
 * together: handles point to it, and DOCS reads the register and card from it. Settings in
 * TFakeFileArea let a test replace answers or force refusals.
 */
#include "support/FakeRegistryFiles.h"

#include <functional>

#include <QDateTime>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

using fakeserver::TFakeReader;

// Lowest byte first: 258 becomes 2, 1 and six zero bytes. The shift is done on the unsigned value
// so that a negative number gives its plain bit pattern.
QByteArray Int64Le(int64_t v) {
  QByteArray r(8, '\0');
  for (int i = 0; i < 8; ++i) r[i] = static_cast<char>(static_cast<uint64_t>(v) >> (8 * i) & 0xFF);
  return r;
}

// A path that stays inside the area: relative, no "." or ".." parts.
bool InsideArea(const QByteArray& name) {
  if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\')) return false;
  // Refuses drive prefixes such as "C:", which do not begin with a slash.
  if (name.size() >= 2 && name[1] == ':') return false;
  QByteArray n = name;
  // Both kinds of slash are made one before the split, so "a\..\b" is refused just like "a/../b".
  // An empty part, as in "a//b" or "a/", is refused as well.
  n.replace('\\', '/');
  for (const QByteArray& part : n.split('/'))
    if (part.isEmpty() || part == "." || part == "..") return false;
  return true;
}

QByteArray FilePart(const QByteArray& name) {
  // With no slash at all the index is -1, and the whole name is returned.
  const qsizetype i = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
  return name.mid(i + 1);
}

const QByteArray kMalformed = "ERROR";

// The server resolves its path macro of the attachment folder.
QByteArray ResolveDocs(const QByteArray& name) {
  static const QByteArray macro = "$(SELKARDOCS)";
  // Only a leading macro is replaced: "$(SELKARDOCS)x_5_a.pdf" becomes "docs/x_5_a.pdf".
  return name.startsWith(macro) ? QByteArray(kFakeDocsFolder) + name.mid(macro.size()) : name;
}

// "<register>_<card>_<source>": the source part, empty when not so named.
QByteArray SourcePart(const QByteArray& filePart) {
  // Only the first two underscores divide the name, so "x_12_my_file.pdf" gives "my_file.pdf".
  const qsizetype a = filePart.indexOf('_');
  const qsizetype b = a < 0 ? -1 : filePart.indexOf('_', a + 1);
  return b < 0 ? QByteArray() : filePart.mid(b + 1);
}

// The listing row of one attachment as DOCS sends it.
QByteArray ListingRow(const QByteArray& filePart, const TFakeServerFile& f) {
  // The client reads these fields by position, so their order and widths are part of the protocol.
  // The web-service mark is the character 1 or 0, not a binary byte.
  return fakeserver::Len16(filePart) + fakeserver::Int32Le(static_cast<int32_t>(f.Data.size())) +
         fakeserver::Len16(f.Aika) + fakeserver::Int32Le(f.LiiteKortti) + QByteArray(1, f.Hoplo ? '1' : '0') +
         fakeserver::Int16Le(f.Tila) + fakeserver::Len16(f.Lahde);
}

TFakeReply Reply(const QByteArray& payload) { return TFakeReply::Of(payload); }

}  // namespace

// Replaces the data and card of an existing file but leaves its other fields, such as Temp, as
// they were. A new file gets no Lahde, so DOCS does not list it until a test sets one. Like the
// three methods below, this takes Mutex itself and must not be called with it held.
void TFakeFileArea::Put(const QByteArray& name, const QByteArray& data, int32_t kortti) {
  std::lock_guard<std::mutex> hold(Mutex);
  TFakeServerFile& f = Files[name];
  f.Data = data;
  f.Kortti = kortti;
}

bool TFakeFileArea::Has(const QByteArray& name) {
  std::lock_guard<std::mutex> hold(Mutex);
  return Files.count(name) != 0;
}

// An unknown file and an empty one both give an empty result; Has tells them apart.
QByteArray TFakeFileArea::Get(const QByteArray& name) {
  std::lock_guard<std::mutex> hold(Mutex);
  auto it = Files.find(name);
  return it == Files.end() ? QByteArray() : it->second.Data;
}

// Closed handles stay in the map, so they are counted by their Open mark and not by the map's
// size.
int TFakeFileArea::OpenHandleCount() {
  std::lock_guard<std::mutex> hold(Mutex);
  int n = 0;
  for (const auto& h : Handles) n += h.second.Open ? 1 : 0;
  return n;
}

// A command on an open handle, the handle number first in the payload.
// Body reads what follows and answers under the area's lock; it gets the
// handle, nullptr when unknown or closed.
using THandleBody = std::function<TFakeReply(TFakeFileArea& a, TFakeReader& in, TFakeFileHandle* h)>;

TFakeHandler OnHandle(THandleBody body) {
  return [body](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    const int32_t idx = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    auto it = a.Handles.find(idx);
    // A closed handle looks the same to the body as one that never existed. The pointer is meant
    // for use under this lock only and must not be kept.
    return body(a, in, it == a.Handles.end() || !it->second.Open ? nullptr : &it->second);
  };
}

void InstallFakeRegistryFiles(TFakeRegistryServer& server) {
  using fakeserver::Int32Le;


  server.SetHandler("OPEN", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    // The macro is resolved first, so that the later checks and the stored key see the real folder
    // name.
    const QByteArray name = ResolveDocs(in.Len16());
    const int32_t mode = in.Int();
    const bool temp = in.Flag();
    const bool email = in.Flag();
    in.Int();        // update id
    in.Len16();   // deleter's name
    in.Flag();       // overwrite
    std::lock_guard<std::mutex> hold(a.Mutex);
    // The override comes before every check, and no handle is made for it.
    if (!a.OpenReplyOverride.isEmpty()) return Reply(a.OpenReplyOverride);
    if (!in.AtEnd() || !InsideArea(name)) return Reply(Int32Le(0));
    if (!a.RefuseOpenOf.isEmpty() && name.contains(a.RefuseOpenOf)) return Reply(Int32Le(0));
    // E-mail attachments land in a folder of their own.
    const QByteArray stored = email ? a.EmailFolder + FilePart(name) : name;
    // For e-mail the key differs from the name sent: "a/b.txt" is looked up as "email/0001/b.txt"
    // with the default folder.
    auto it = a.Files.find(stored);
    if (mode == 0) {
      // Reading needs an existing file, while the other modes create it or empty it.
      if (it == a.Files.end()) return Reply(Int32Le(0));
    } else {
      TFakeServerFile& f = a.Files[stored];
      f.Data.clear();
      f.Email = email;
      if (stored.startsWith(kFakeDocsFolder)) {
        // A new attachment: listed under its source name, with a card of
        // its own when the test hands them out.
        f.Lahde = SourcePart(FilePart(stored));
        f.Aika = QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy hh:mm")).toLatin1();
        // At 0 no cards are handed out, and the attachment is listed without one.
        if (a.NextLiiteKortti > 0) {
          f.Kortti = f.LiiteKortti = a.NextLiiteKortti++;
          // Where the attachments register is kept, the card is made too.
          TFakeCardStore& store = s.State<TFakeCardStore>();
          // Field 1 of card 0 serves as the sign that the store keeps this register; without it no
          // card is written.
          if (!store.Field(QStringLiteral("liitteet"), 0, 1).isEmpty())
            store.Put(QStringLiteral("liitteet"), f.LiiteKortti, {{2, f.Lahde}});
        }
      }
      // The first lookup may have been made before the file existed, so it is repeated to get a
      // valid position for the lines below.
      it = a.Files.find(stored);
    }
    // Once a file has been opened as temporary it stays so, which is what DELT asks for.
    it->second.Temp = it->second.Temp || temp;
    // Numbers start at 1 and are not reused, since 0 is the answer for a refused OPEN.
    const int32_t h = a.NextHandle++;
    a.Handles[h] = TFakeFileHandle{stored, mode, 0, true};
    return Reply(Int32Le(h));
  });

  server.SetHandler("READ", OnHandle([](TFakeFileArea& a, TFakeReader& in, TFakeFileHandle* h) {
    const int32_t bytes = in.Int();
    if (!in.AtEnd() || h == nullptr || bytes < 0) return Reply(QByteArray());
    // The limit is compared with the position before the read, so a piece may run past it. With a
    // limit of 10 and reads of 8, the first two succeed and the third, at position 16, gets
    // nothing.
    if (a.ReadFailAfter >= 0 && h->Pos >= a.ReadFailAfter) return Reply(QByteArray());
    const QByteArray& data = a.Files[h->Name].Data;
    // The last piece is shorter than asked, and at the end it is empty, which is also the answer
    // to a refused read.
    const QByteArray piece = data.mid(h->Pos, bytes);
    h->Pos += piece.size();
    return Reply(piece);
  }));

  server.SetHandler("WRIT", OnHandle([](TFakeFileArea& a, TFakeReader& in, TFakeFileHandle* h) {
    const QByteArray piece = in.Len16();
    // The null test must come before the mode is read. A handle opened for reading cannot write.
    if (!in.AtEnd() || h == nullptr || h->Mode == 0 || a.RefuseWrites) return Reply(kMalformed);
    // Data is added at the end; the handle's Pos plays no part in writing.
    a.Files[h->Name].Data += piece;
    return Reply("ok");
  }));

  server.SetHandler("SIZE", OnHandle([](TFakeFileArea& a, TFakeReader& in, TFakeFileHandle* h) {
    // The override answers even for an unknown handle.
    if (!a.SizeReplyOverride.isEmpty()) return Reply(a.SizeReplyOverride);
    if (!in.AtEnd() || h == nullptr) return Reply(QByteArray());
    return Reply(Int64Le(a.Files[h->Name].Data.size()));
  }));

  server.SetHandler("NAME", OnHandle([](TFakeFileArea&, TFakeReader& in, TFakeFileHandle* h) {
    if (!in.AtEnd() || h == nullptr) return Reply(kMalformed);
    // This is the stored key, with the macro resolved and the e-mail folder in place, and so the
    // name that DELT expects.
    return Reply(h->Name);
  }));

  server.SetHandler("FKOR", OnHandle([](TFakeFileArea& a, TFakeReader& in, TFakeFileHandle* h) {
    if (!in.AtEnd() || h == nullptr) return Reply(kMalformed);
    return Reply(Int32Le(a.Files[h->Name].Kortti));
  }));

  server.SetHandler("CLSF", OnHandle([](TFakeFileArea&, TFakeReader& in, TFakeFileHandle* h) {
    if (!in.AtEnd() || h == nullptr) return Reply("error");
    // The entry is only marked, so closing it a second time gets "error".
    h->Open = false;
    return Reply("ok");
  }));

  server.SetHandler("DELT", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    const QByteArray name = in.Len16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    auto it = a.Files.find(name);
    // Only files opened as temporary can be deleted here. The name must equal the stored key, as
    // no macro is resolved.
    if (!in.AtEnd() || it == a.Files.end() || !it->second.Temp) return Reply("error");
    a.Files.erase(it);
    return Reply("ok");
  });

  server.SetHandler("DOCS", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    const QByteArray kanta = in.Len16().toLower();
    const int32_t kortti = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!in.AtEnd()) return Reply(kMalformed);
    if (!a.AttachmentList.isEmpty()) return Reply(a.AttachmentList);
    // The closing underscore keeps card 1 from taking the files of card 12.
    const QByteArray prefix = QByteArray(kFakeDocsFolder) + kanta + '_' + QByteArray::number(kortti) + '_';
    std::map<int32_t, QByteArray> rows;
    TFakeCardStore& store = s.State<TFakeCardStore>();
    for (const auto& f : a.Files)
      if (f.first.startsWith(prefix) && !f.second.Lahde.isEmpty()) {
        // The web-service mark is the attachment card's (field 5) where the
        // register keeps one.
        TFakeServerFile rivi = f.second;
        // Inside this block the name means the attachment card's fields; the record number of the
        // same name is used again after the loop. The mark is changed in the copy only, not in the
        // stored file.
        std::map<int32_t, QByteArray> kortti;
        if (rivi.LiiteKortti > 0 && store.CardFields(QStringLiteral("liitteet"), rivi.LiiteKortti, kortti))
          rivi.Hoplo = kortti.count(5) && kortti.at(5) == "1";
        // Fields are numbered from 1 in the key order of Files.
        rows[static_cast<int32_t>(rows.size()) + 1] = ListingRow(FilePart(f.first), rivi);
      }
    return Reply(BuildRecordCard(kortti, rows));
  });

  server.SetHandler("DOCP", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    const QByteArray name = in.Len16();
    // The values not needed are still read, as the end-of-data test below would otherwise refuse
    // the request.
    in.Int();
    in.Len16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!in.AtEnd() || !InsideArea(name)) return Reply("error");
    // Attachments are named by their file part.
    for (auto it = a.Files.begin(); it != a.Files.end(); ++it)
      if (it->first == name || FilePart(it->first) == name) {
        // The position is no longer valid after the erase, so the handler returns at once. If
        // several files share a file part, the first in key order goes.
        a.Files.erase(it);
        return Reply("ok");
      }
    return Reply("error");
  });

  server.SetHandler("DOCR", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    const QByteArray name = in.Len16();
    const int32_t kortti = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    auto it = a.Files.find(name);
    if (!in.AtEnd() || it == a.Files.end()) return Reply("error");
    // FKOR and DOCE see the new card, but DOCS goes by the file name and lists the file where it
    // was.
    it->second.Kortti = kortti;
    return Reply("ok");
  });

  server.SetHandler("DOCO", [](const TFakeRequest&, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    std::lock_guard<std::mutex> hold(a.Mutex);
    return Reply(a.AttachmentPolicy);
  });

  server.SetHandler("DOCE", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    in.Len16();
    const QByteArray cards = in.Len16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    // The cards are packed four bytes each, so another length cannot be a whole list.
    if (!in.AtEnd() || cards.size() % 4 != 0) return Reply("error");
    for (qsizetype i = 0; i < cards.size(); i += 4) {
      TFakeReader c{cards};
      // A fresh reader is set to each number's offset; twelve bytes are read at 0, 4 and 8. The
      // first card with a file ends the search, and an empty list gets "error".
      c.Pos = i;
      const int32_t k = c.Int();
      // Files without a record card hold 0, so a card number of 0 must not count as a match.
      for (const auto& f : a.Files)
        if (k > 0 && f.second.Kortti == k) return Reply("ok");
    }
    return Reply("error");
  });

  server.SetHandler("CPAT", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TFakeReader in{r.Payload};
    // Nothing is copied: the fields are read only to see that the request has the right shape.
    in.Len16();
    in.Int();
    in.Len32();
    std::lock_guard<std::mutex> hold(a.Mutex);
    return Reply(in.AtEnd() ? a.CopyReply : kMalformed);
  });
}
