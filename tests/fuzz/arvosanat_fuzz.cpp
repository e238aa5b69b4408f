// Grade pieces from hostile bytes: the first byte picks the reader, the
// rest is a study-record piece, the inside of a study-record XML document,
// the inside of a lesson-mark XML document, or a mark, exam or formative
// piece. Every reader runs to its end; what the XML writers make must read
// back into the same text.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "record/arvbase.h"
#include "registry/grades/FormatiivinenArv.h"
#include "registry/grades/Koearv.h"
#include "registry/grades/Poissaolot.h"

namespace {

// Pieces are numbered from 1, and at most eight are read, so a count of 20 taken from hostile
// bytes costs no more than 8 rounds and a count of 0 reads nothing. The results are dropped, since
// what is tested is that each getter returns. The index is left on the last piece read.
void LueSuoritus(TCustomSuoritus& s) {
  const int32_t n = s.GetSuoritusLkm();
  for (int32_t i = 1; i <= n && i <= 8; ++i) {
    s.SetIndex(i);
    (void)s.GetValinta();
    (void)s.GetArvosana();
    (void)s.Pvm();
    (void)s.AloitusPvm();
    (void)s.GetLaajuus(ltOv);
    (void)s.GetLaajuus(ltTun);
    (void)s.GetNumOpisteita();
    (void)s.GetKurssiNimi();
    (void)s.GetSanla();
    (void)s.GetTuntimaara();
    (void)s.GetIstumapaikka();
    (void)s.GetTimeStamp();
    (void)s.GetOverrideKurssiFieldText(2);
    (void)s.GetOverrideKurssiFieldMurto(5);
    (void)s.GetNaytot(true, true);
    (void)s.HasLaajennettuMuuArviointi();
    (void)s.GetSanlaSuoritus();
    (void)s.GetSanlaArv();
    (void)s.GetSanlaOpe();
    (void)s.GetSanlaPvm();
    (void)s.GetSanlaLisatieto();
    (void)s.ShowOpsissa();
    (void)s.XmlArvPala({});
  }
}

// Runs the edits on a record already read once by LueSuoritus, with index 1 and then index 0 set
// whatever the piece count is. The closing LueSuoritus takes the count afresh and walks over what
// the sorts and setters left.
void MuokkaaSuoritusta(TCustomSuoritus& s) {
  s.SetIndex(1);
  (void)s.GetSuoritusTiedotPala();
  (void)s.GetAjallisestiEkaValilehti();
  s.SortSuorituksetByDate();
  s.SortSuoritukset(false);
  s.SetIndex(0);
  (void)s.ClearSanlaSuor();
  (void)s.SetMuuArvosana(5, 2, QStringLiteral("+"));
  (void)s.SetMuuArvLisatieto(QStringLiteral("x"), 0, QStringLiteral("-"));
  (void)s.SetSanlaOpe(QByteArray("\x02\x00\x01\x00\x07\x00\x00", 7));
  s.SetArvosana(0);
  s.SetValinta(2020);
  s.SetTuntimaara(1.5);
  LueSuoritus(s);
}

void SuoritusXml(const QString& Sisus) {
  const QString xml = QStringLiteral("<SELKAR4SUORITUS>") + Sisus + QStringLiteral("</SELKAR4SUORITUS>");
  TCustomSuoritus s;
  s.SetKurssiNimi(QStringLiteral("vanha"));
  // The length is given because the bytes contain zeros: without it QByteArray would stop at the
  // first one and keep 1 byte of the 8.
  s.SetSanlaArv(QByteArray("\x02\x00\x01\x00\x05\x01\x00\x07", 8), false);
  (void)s.SetXMLArvPala(xml, 0, nullptr);
  LueSuoritus(s);
  // LueSuoritus has moved the index, to 3 if there were three pieces, so it is put back to 1
  // before the text is written.
  s.SetIndex(1);
  const QString kirjoitettu = s.XmlArvPala({});
  TCustomSuoritus t;
  (void)t.SetXMLArvPala(kirjoitettu, 0, nullptr);
  // Compares two written texts, not the input, which may hold things the reader drops. The second
  // object starts empty, without the values set beforehand in the first, so the text alone must be
  // enough to reproduce itself.
  FUZZ_CHECK(t.XmlArvPala({}) == kirjoitettu);
}

void MerkintaXml(const QString& Sisus) {
  TPoissaPala p;
  p.SetOpe(3);
  (void)p.SetXMLPala(QStringLiteral("<SELKAR4TUNTIMERKINTA>") + Sisus + QStringLiteral("</SELKAR4TUNTIMERKINTA>"));
  (void)p.GetDateTime();
  (void)p.Tyyppi();
  const QString kirjoitettu = p.GetXMLPala();
  TPoissaPala q;
  (void)q.SetXMLPala(kirjoitettu);
  FUZZ_CHECK(q.GetXMLPala() == kirjoitettu);
}

// Gives the same bytes to three piece classes in turn. With Poikkeukset set, a TBitException from
// one leaves the function, and the classes after it are not reached for that input.
void MuutPalat(const QByteArray& Bytes, bool Poikkeukset) {
  TPoissaPala p;
  p.SetExceptionMode(Poikkeukset);
  p.SetPoissaPala(Bytes);
  // The first byte is a plain char, so where char is signed the index can be negative: bytes 01 02
  // give 2050, FF 10 give -2032. Input of four bytes or fewer uses 0.
  p.SetKntIndex(Bytes.size() > 4 ? static_cast<int32_t>(Bytes.at(0)) * 2048 + static_cast<uint8_t>(Bytes.at(1)) : 0);
  for (int32_t i = 1; i <= p.GetPoissapalaLkm() && i <= 8; ++i) {
    p.SetIndex(i);
    (void)p.GetXMLPala();
    (void)p.GetExcuseDate();
    (void)p.GetHuomautus();
    (void)p.PakollisetTaytetty();
    (void)p.IsAjankohtana(p.Pvm() - 1, p.Pvm() + 1, true);
  }
  TKoePala k;
  k.SetExceptionMode(Poikkeukset);
  k.SetKoePala(Bytes);
  for (int32_t i = 1; i <= k.GetPalaLkm() && i <= 8; ++i) {
    k.SetIndex(i);
    (void)k.Osallistuu();
    (void)k.Arvosana();
    (void)k.Lisatieto();
    (void)k.KuittausPvm();
    (void)k.ArvKohteet();
  }
  k.SetIndex(1);
  k.SetOsallistuu(false);
  TFormatiivinenPala f;
  f.SetExceptionMode(Poikkeukset);
  f.SetPala(Bytes);
  for (int32_t i = 1; i <= f.GetPalaLkm() && i <= 8; ++i) {
    f.SetIndex(i);
    (void)f.ArviointiKlo();
    (void)f.Tekstiarvio();
    (void)f.FindIndex(f.ArviointiPvm(), f.Opettaja());
  }
  (void)f.TodistusTeksti();
  (void)f.GetOpettajanMuistio(1);
  // Sorting and writing come last, so that the loop above reads the pieces as they arrived.
  f.SortByPvm();
  f.SetOpettajanMuistio(7, QStringLiteral("x"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const QByteArray bytes = FuzzBytes(Data + 1, Size - 1);
  // The top bit sets exception mode and the two lowest pick the reader, so they vary
  // independently: 0x82 is reader 2 with the mode on.
  const bool poikkeukset = (Data[0] & 0x80) != 0;
  try {
    switch (Data[0] % 4) {
      case 0: {
        TCustomSuoritus s;
        s.SetExceptionMode(poikkeukset);
        s.SetArvPala(bytes);
        LueSuoritus(s);
        // The edits run only with exception mode off, where a TBitException from them counts as a
        // finding.
        if (!poikkeukset) MuokkaaSuoritusta(s);
        break;
      }
      case 1: SuoritusXml(QString::fromUtf8(bytes)); break;
      case 2: MerkintaXml(QString::fromUtf8(bytes)); break;
      default: MuutPalat(bytes, poikkeukset); break;
    }
  } catch (const TBitException&) {  // malformed data in exception mode
    // With the mode off this exception breaks the check. In replay the TFuzzFinding thrown here is
    // not caught by this function and reaches the test.
    FUZZ_CHECK(poikkeukset);
  }
  return 0;
}
