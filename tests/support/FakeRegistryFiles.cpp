#include "support/FakeRegistryFiles.h"

#include "support/FakeRegistryServer.h"

namespace {

// A cursor over a request payload; reading past the end marks it bad.
struct TReader {
  const QByteArray& Data;
  qsizetype Pos = 0;
  bool Ok = true;

  QByteArray Bytes(qsizetype n) {
    if (n < 0 || Pos + n > Data.size()) {
      Ok = false;
      Pos = Data.size();
      return {};
    }
    QByteArray r = Data.mid(Pos, n);
    Pos += n;
    return r;
  }
  int32_t Int() {
    const QByteArray b = Bytes(4);
    if (b.size() != 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[0])) |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[1])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[2])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[3])) << 24);
  }
  int32_t Len16() {
    const QByteArray b = Bytes(2);
    if (b.size() != 2) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8));
  }
  QByteArray Packed16() { return Bytes(Len16()); }
  QByteArray Packed32() { return Bytes(Int()); }
  bool Flag() { return Bytes(1) == "1"; }
  bool AtEnd() const { return Ok && Pos == Data.size(); }
};

QByteArray Int64Le(int64_t v) {
  QByteArray r(8, '\0');
  for (int i = 0; i < 8; ++i) r[i] = static_cast<char>(static_cast<uint64_t>(v) >> (8 * i) & 0xFF);
  return r;
}

// A path that stays inside the area: relative, no "." or ".." parts.
bool InsideArea(const QByteArray& name) {
  if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\')) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  QByteArray n = name;
  n.replace('\\', '/');
  for (const QByteArray& part : n.split('/'))
    if (part.isEmpty() || part == "." || part == "..") return false;
  return true;
}

QByteArray FilePart(const QByteArray& name) {
  const qsizetype i = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
  return name.mid(i + 1);
}

const QByteArray kMalformed = "ERROR";

TFakeReply Reply(const QByteArray& payload) { return TFakeReply::Of(payload); }

}  // namespace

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

QByteArray TFakeFileArea::Get(const QByteArray& name) {
  std::lock_guard<std::mutex> hold(Mutex);
  auto it = Files.find(name);
  return it == Files.end() ? QByteArray() : it->second.Data;
}

int TFakeFileArea::OpenHandleCount() {
  std::lock_guard<std::mutex> hold(Mutex);
  int n = 0;
  for (const auto& h : Handles) n += h.second.Open ? 1 : 0;
  return n;
}

void InstallFakeRegistryFiles(TFakeRegistryServer& server) {
  using fakeserver::Int32Le;

  server.SetHandler("OPEN", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const QByteArray name = in.Packed16();
    const int32_t mode = in.Int();
    const bool temp = in.Flag();
    const bool email = in.Flag();
    in.Int();        // update id
    in.Packed16();   // deleter's name
    in.Flag();       // overwrite
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!a.OpenReplyOverride.isEmpty()) return Reply(a.OpenReplyOverride);
    if (!in.AtEnd() || !InsideArea(name)) return Reply(Int32Le(0));
    // E-mail attachments land in a folder of their own.
    const QByteArray stored = email ? a.EmailFolder + FilePart(name) : name;
    auto it = a.Files.find(stored);
    if (mode == 0) {
      if (it == a.Files.end()) return Reply(Int32Le(0));
    } else {
      TFakeServerFile& f = a.Files[stored];
      f.Data.clear();
      f.Email = email;
      it = a.Files.find(stored);
    }
    it->second.Temp = it->second.Temp || temp;
    const int32_t h = a.NextHandle++;
    a.Handles[h] = TFakeFileHandle{stored, mode, 0, true};
    return Reply(Int32Le(h));
  });

  // The handle of a request, or nullptr (the caller holds the lock).
  auto handleOf = [](TFakeFileArea& a, int32_t idx) -> TFakeFileHandle* {
    auto it = a.Handles.find(idx);
    return it == a.Handles.end() || !it->second.Open ? nullptr : &it->second;
  };

  server.SetHandler("READ", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    const int32_t bytes = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr || bytes < 0) return Reply(QByteArray());
    if (a.ReadFailAfter >= 0 && h->Pos >= a.ReadFailAfter) return Reply(QByteArray());
    const QByteArray& data = a.Files[h->Name].Data;
    const QByteArray piece = data.mid(h->Pos, bytes);
    h->Pos += piece.size();
    return Reply(piece);
  });

  server.SetHandler("WRIT", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    const QByteArray piece = in.Packed16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr || h->Mode == 0 || a.RefuseWrites) return Reply(kMalformed);
    a.Files[h->Name].Data += piece;
    return Reply("ok");
  });

  server.SetHandler("SIZE", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!a.SizeReplyOverride.isEmpty()) return Reply(a.SizeReplyOverride);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr) return Reply(QByteArray());
    return Reply(Int64Le(a.Files[h->Name].Data.size()));
  });

  server.SetHandler("NAME", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr) return Reply(kMalformed);
    return Reply(h->Name);
  });

  server.SetHandler("FKOR", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr) return Reply(kMalformed);
    return Reply(Int32Le(a.Files[h->Name].Kortti));
  });

  server.SetHandler("CLSF", [handleOf](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const int32_t idx = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    TFakeFileHandle* h = handleOf(a, idx);
    if (!in.AtEnd() || h == nullptr) return Reply("error");
    h->Open = false;
    return Reply("ok");
  });

  server.SetHandler("DELT", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const QByteArray name = in.Packed16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    auto it = a.Files.find(name);
    if (!in.AtEnd() || it == a.Files.end() || !it->second.Temp) return Reply("error");
    a.Files.erase(it);
    return Reply("ok");
  });

  server.SetHandler("DOCS", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    in.Packed16();
    in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    return Reply(in.AtEnd() ? a.AttachmentList : kMalformed);
  });

  server.SetHandler("DOCP", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const QByteArray name = in.Packed16();
    in.Int();
    in.Packed16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!in.AtEnd() || !InsideArea(name)) return Reply("error");
    // Attachments are named by their file part.
    for (auto it = a.Files.begin(); it != a.Files.end(); ++it)
      if (it->first == name || FilePart(it->first) == name) {
        a.Files.erase(it);
        return Reply("ok");
      }
    return Reply("error");
  });

  server.SetHandler("DOCR", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    const QByteArray name = in.Packed16();
    const int32_t kortti = in.Int();
    std::lock_guard<std::mutex> hold(a.Mutex);
    auto it = a.Files.find(name);
    if (!in.AtEnd() || it == a.Files.end()) return Reply("error");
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
    TReader in{r.Payload};
    in.Packed16();
    const QByteArray cards = in.Packed16();
    std::lock_guard<std::mutex> hold(a.Mutex);
    if (!in.AtEnd() || cards.size() % 4 != 0) return Reply("error");
    for (qsizetype i = 0; i < cards.size(); i += 4) {
      TReader c{cards};
      c.Pos = i;
      const int32_t k = c.Int();
      for (const auto& f : a.Files)
        if (k > 0 && f.second.Kortti == k) return Reply("ok");
    }
    return Reply("error");
  });

  server.SetHandler("CPAT", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeFileArea& a = s.State<TFakeFileArea>();
    TReader in{r.Payload};
    in.Packed16();
    in.Int();
    in.Packed32();
    std::lock_guard<std::mutex> hold(a.Mutex);
    return Reply(in.AtEnd() ? a.CopyReply : kMalformed);
  });
}
