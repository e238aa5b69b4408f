// The mass photo import window: which files of a folder tree count, how a
// file name is matched to a person, what is unambiguous, what conflicts,
// persons without permission, the preview, granting the permission,
// deleted rows and what a confirmed close hands back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "controls/SiirtoListBox.h"
#include "platform/Clipboard.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/MassaKuvantuontiFrm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace massakuvantuontitest {

// A JPEG padded to Koko bytes (decoders stop at its end marker).
QByteArray Kuvatiedosto(int Koko, QRgb Vari = qRgb(30, 90, 200)) {
  QImage k(60, 80, QImage::Format_RGB32);
  k.fill(Vari);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  k.save(&buf, "JPEG", 50);
  EXPECT_LE(b.size(), Koko);
  b.append(QByteArray(Koko - b.size(), '\0'));
  return b;
}

struct THenkilo {
  int32_t Nro;
  const char* Rekisteri;
  const char* Teksti;  // as the server answers the window's expression
};

TColor Vari(TSiirtoListBox* L, int Rivi, int Sarake = 0) {
  return L->Column(Sarake)->Data().at(static_cast<size_t>(L->GetRiviIndex(Rivi) - 1)).Color;
}

}  // namespace massakuvantuontitest

using namespace massakuvantuontitest;

class MassaKuvantuontiTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FKansio.isValid());
    // The persons by register, answered to the window's search.
    FServer.SetHandler("HAE ", [this](const TFakeRequest& req, TFakeRegistryServer&) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      const QString kanta = QString::fromLatin1(p.RawAt(0));
      {
        std::lock_guard<std::mutex> lukko(FHakuLukko);
        FHaut << kanta + QLatin1Char('|') + fakeserver::DecodeText(p.RawAt(1)) + QLatin1Char('|') +
                     fakeserver::DecodeText(p.RawAt(2));
      }
      QList<QPair<int32_t, QByteArray>> rivit;
      for (const THenkilo& h : FHenkilot) {
        if (kanta.compare(QLatin1String(h.Rekisteri), Qt::CaseInsensitive) != 0) continue;
        QByteArray teksti(h.Teksti);
        // A client-sorted search gets each text as one typed item.
        if (p.BoolAt(5)) teksti = QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(teksti.size())) + teksti;
        rivit.append({h.Nro, teksti});
      }
      return TFakeReply::Of(
          fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(rivit))}));
    });
    FServer.ClearRequests();
  }
  void TearDown() override {
    FIkkuna.reset();
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  QString Tiedosto(const QString& Nimi, const QByteArray& Tavut) {
    const QString polku = FKansio.filePath(Nimi);
    QDir().mkpath(QFileInfo(polku).absolutePath());
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Tavut);
    return polku;
  }
  // Shows the window on the folder; Kayttaja acts while it is open.
  void Nayta(const QString& Rekisteri, bool Lupa, const std::function<int(TMassaKuvantuontiRuutu&)>& Kayttaja) {
    FIkkuna = std::make_unique<TMassaKuvantuontiRuutu>(nullptr);
    FIkkuna->SetPolku(FKansio.path());
    FIkkuna->SetKanta(FKannat.FindRekByName(Rekisteri));
    FIkkuna->SetSalliLupaMuutos(Lupa);
    Script.ExpectModal(QStringLiteral("Kuvien massatuonti"), [&](TCustomForm&) { return Kayttaja(*FIkkuna); });
    FIkkuna->ShowModal();
  }
  // The display rows of a list as "first column|second column".
  static QStringList Rivit(TSiirtoListBox* L) {
    QStringList r;
    for (int i = 0; i < L->LineCount(); ++i)
      r << L->Get(L->GetRiviIndex(i), 0) + QLatin1Char('|') + L->Get(L->GetRiviIndex(i), 1);
    return r;
  }
  static int Rivi(TSiirtoListBox* L, const QString& Nimi) {
    for (int i = 0; i < L->LineCount(); ++i)
      if (L->Get(L->GetRiviIndex(i), 0) == Nimi) return i;
    return -1;
  }
  static void Valitse(TSiirtoListBox* L, std::initializer_list<int> Rivit) {
    L->Lista()->ClearSelection();
    for (int r : Rivit) L->Lista()->SetSelected(r, true);
  }

  QTemporaryDir FKansio;
  std::vector<THenkilo> FHenkilot;
  std::mutex FHakuLukko;
  QStringList FHaut;
  std::unique_ptr<TMassaKuvantuontiRuutu> FIkkuna;
  TInteractionScript Script;
};

// A file name against one person: surname first; call or first name;
// the class as written or without its blanks; the last blank of the name
// may go.
TEST(TunnistusHenkilo, MatchesByNameAndClassInTwoPasses) {
  TKanta oma(QStringLiteral("OppHenk"), 1, 1), muu(QStringLiteral("OptHenk"), 1, 1);
  TTunnistusHenkilo s;
  s.Suku = QStringLiteral("Virtanen");
  s.Etu = QStringLiteral("Matti Juhani");
  s.Kutsu = QStringLiteral("Matti");
  s.Lk = QStringLiteral("7A");
  s.Kanta = &oma;
  TTunnistusHenkilo valilla = s;
  valilla.Lk = QStringLiteral("7 A");
  TTunnistusHenkilo ope;
  ope.Suku = QStringLiteral("Opettaja");
  ope.Etu = QStringLiteral("Olli Pekka");
  ope.Kutsu = QStringLiteral("Olli");
  ope.Lk = QStringLiteral("HENKILÖKUNTA");
  ope.Kanta = &muu;
  struct Tapaus {
    const TTunnistusHenkilo* H;
    const char* Nimi;
    TKanta* Kanta;
    bool Osuu;
  };
  const Tapaus tapaukset[] = {
      {&s, "Virtanen Matti 7A", &oma, true},
      {&s, "virtanen matti 7a", &oma, true},
      {&s, "Virtanen Matti Juhani 7A", &oma, true},
      {&s, "Virtanen Matti 7 A", &oma, true},      // the second pass
      {&s, "Virtanen Matti 7B", &oma, false},
      {&s, "Matti Virtanen 7A", &oma, false},      // surname first
      {&s, "Virtanen Matti 7A", &muu, false},      // another register
      {&s, "Virtanen Matti 7A", nullptr, true},    // any register
      {&valilla, "Virtanen Matti 7A", &oma, true}, // the class without its blank
      {&valilla, "Virtanen Matti 7 A", &oma, true},
      {&ope, "Opettaja Olli HENKILÖKUNTA", nullptr, true},
      {&ope, "Opettaja Olli Pekka henkilökunta", nullptr, true},
      {&ope, "Opettaja Olli 7A", nullptr, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(t.H->TunnistaNimi(QString::fromUtf8(t.Nimi), t.Kanta), t.Osuu);
  }
  EXPECT_EQ(s.Nimi(), QStringLiteral("Virtanen Matti"));
}

TEST_F(MassaKuvantuontiTest, FilesAreMatchedListedAndHandedBack) {
  FHenkilot = {
      {11, "OppHenk", "1 ^=^ Virtanen ^=^ Matti Juhani ^=^ Matti ^=^ 7A"},
      {12, "OppHenk", "1 ^=^ Korhonen ^=^ Liisa Maria ^=^  ^=^ 7 A"},  // call name from the first names
      {13, "OppHenk", "0 ^=^ Nieminen ^=^ Anna ^=^ Anna ^=^ 8B"},      // no permission
      {14, "OppHenk", "1 ^=^ Mäkinen ^=^ Ville ^=^ Ville ^=^ 9C"},
      {15, "OppHenk", "1 ^=^ Mäkinen ^=^ Ville ^=^ Ville ^=^ 9C"},     // a namesake
      {16, "OppHenk", "1 ^=^ Lahtinen ^=^ Pekka ^=^ Pekka ^=^ 7A"},
      {17, "OppHenk", "0 ^=^ Salo ^=^ Eeva ^=^ Eeva ^=^ 7:A"},         // ":" is a blank
      {201, "OptHenk", "1 ^=^ Opettaja ^=^ Olli ^=^ Olli"},
      {202, "OptHenk", "1 ^=^ Toinen ^=^ Outi Maria ^=^ "},  // call name from the first names
  };
  const QString virtanen = Tiedosto(QStringLiteral("Virtanen_Matti_7A.JPG"), Kuvatiedosto(3000));
  const QString korhonen = Tiedosto(QStringLiteral("a/Korhonen__Liisa___7A.jpg"), Kuvatiedosto(1000));
  const QString nieminen = Tiedosto(QStringLiteral("a/b/Nieminen Anna 8 B.jpeg"), Kuvatiedosto(1000));
  const QString makinen = Tiedosto(QStringLiteral("Mäkinen_Ville_9C.jpg"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("Lahtinen_Pekka_7A.jpg"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("c/Lahtinen_Pekka_7_A.jpg"), Kuvatiedosto(1000));
  const QString salo = Tiedosto(QStringLiteral("Salo_Eeva_7_A.jpg"), Kuvatiedosto(1000));
  const QString opettaja = Tiedosto(QStringLiteral("Opettaja_Olli_HENKILÖKUNTA.jpg"), Kuvatiedosto(1000));
  const QString tuntematon = Tiedosto(QStringLiteral("Tuntematon_5C.jpg"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("Toinen_Outi_HENKILÖKUNTA.jpg"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("Virtanen_Matti_7A.png"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("Iso_Kuva_7A.jpg"), Kuvatiedosto(5000));
  Tiedosto(QStringLiteral("Raja_Tapaus_7A.jpg"), Kuvatiedosto(4096));

  Script.ExpectMessage(QStringLiteral("Polusta löytyi 1 kpl tiedostokooltaan liian isoa kuvaa."), IDOK);
  Nayta(QStringLiteral("OppHenk"), true, [&](TMassaKuvantuontiRuutu& w) -> int {
    EXPECT_TRUE(Script.LastMessage().Caption == QStringLiteral("Huom"));
    EXPECT_EQ(w.Caption().left(21), QStringLiteral("Kuvien massatuonti - "));
    EXPECT_EQ(w.Tiedostoja(), 11) << "jpg and jpeg of at most 4096 bytes, in any folder";

    // Unambiguous: one person a file and one file a person (in the order
    // the files were listed).
    QStringList rivit = Rivit(w.TunnistetutList);
    rivit.sort();
    EXPECT_EQ(rivit, (QStringList{"Korhonen Liisa 7A|12", "Nieminen Anna 8 B|13", "Salo Eeva 7 A|17",
                                  "Virtanen Matti 7A|11"}));
    EXPECT_EQ(w.TunnistetutGb->Caption(), QStringLiteral("Tunnistettuja: 4"));
    const int rVirtanen = Rivi(w.TunnistetutList, QStringLiteral("Virtanen Matti 7A"));
    const int rKorhonen = Rivi(w.TunnistetutList, QStringLiteral("Korhonen Liisa 7A"));
    const int rNieminen = Rivi(w.TunnistetutList, QStringLiteral("Nieminen Anna 8 B"));
    const int rSalo = Rivi(w.TunnistetutList, QStringLiteral("Salo Eeva 7 A"));
    if (std::min({rVirtanen, rKorhonen, rNieminen, rSalo}) < 0) {
      ADD_FAILURE() << "identified rows missing";
      return int(mrCancel);
    }
    EXPECT_EQ(Vari(w.TunnistetutList, rVirtanen), clBlack);
    EXPECT_EQ(Vari(w.TunnistetutList, rNieminen), clRed) << "no permission";
    EXPECT_EQ(Vari(w.TunnistetutList, rSalo, 1), clRed);
    EXPECT_EQ(w.EiLuvallisia(), 2);
    EXPECT_TRUE(w.TuoKantaanBtn->Enabled());

    // Namesakes and two files of one person conflict.
    EXPECT_EQ(w.Konflikteja(), 4);
    EXPECT_EQ(w.ConflictsGb->Caption(), QStringLiteral("Konfliktit: 4"));
    EXPECT_TRUE(w.ConflictsList->Items()->IndexOf(QStringLiteral("Mäkinen Ville 9C - ") + makinen) >= 0);
    EXPECT_TRUE(w.ConflictsGb->Visible());

    // Unidentified: a teacher's photo in blue.
    EXPECT_EQ(w.Tunnistamattomia(), 4);
    EXPECT_EQ(w.TunnistamattomatGb->Caption(), QStringLiteral("Tunnistamattomat: 4"));
    const int toinen = Rivi(w.TunnistamattomatList, QStringLiteral("Toinen Outi HENKILÖKUNTA"));
    EXPECT_TRUE(toinen >= 0 && Vari(w.TunnistamattomatList, toinen) == clBlue);
    const int ope = Rivi(w.TunnistamattomatList, QStringLiteral("Opettaja Olli HENKILÖKUNTA"));
    const int tunt = Rivi(w.TunnistamattomatList, QStringLiteral("Tuntematon 5C"));
    if (ope < 0 || tunt < 0) {
      ADD_FAILURE() << "unidentified rows missing";
      return int(mrCancel);
    }
    EXPECT_EQ(w.TunnistamattomatList->Get(w.TunnistamattomatList->GetRiviIndex(ope), 1), opettaja);
    EXPECT_EQ(Vari(w.TunnistamattomatList, ope), clBlue);
    EXPECT_EQ(Vari(w.TunnistamattomatList, tunt), clBlack);

    // The preview: a picture, the permission text, a vanished file.
    Valitse(w.TunnistetutList, {rVirtanen});
    w.TunnistetutListClick(nullptr);
    EXPECT_EQ(w.KuvaTila(), 0);
    EXPECT_NE(w.Kuva->Bitmap()->Pixel(65, 70) & 0xFFFFFFu, 0xFFFFFFu) << "the picture, not white";
    {
      // As drawn: the preview's picture where the control lies.
      TBitmap kuva;
      w.PaintTo(kuva);
      kuva.Image().save(testsupport::RenderPath(QStringLiteral("massakuvantuonti.png")));
      const TPoint p = w.Kuva->ClientToScreen(TPoint(65, 70));
      const TPoint q = w.ScreenToClient(p);
      const TColor c = kuva.Pixel(q.X, q.Y);
      EXPECT_LT(std::abs(static_cast<int>((c >> 16) & 0xFF) - 200), 30) << "blue of the photo";
      EXPECT_EQ(w.Kuva->Width(), 130);
      EXPECT_EQ(w.Kuva->Height(), 139);
      EXPECT_LE(std::abs(w.Kuva->Left() * 2 + w.Kuva->Width() - w.TiedotGroupBox->ClientWidth()), 1) << "centred";
    }
    Valitse(w.TunnistetutList, {rNieminen});
    w.TunnistetutListClick(nullptr);
    EXPECT_EQ(w.KuvaTila(), -1);
    {
      TBitmap kuva;
      w.PaintTo(kuva);
      kuva.Image().save(testsupport::RenderPath(QStringLiteral("massakuvantuonti-lupa.png")));
    }
    QFile::remove(korhonen);
    Valitse(w.TunnistetutList, {rKorhonen});
    w.TunnistetutListClick(nullptr);
    EXPECT_EQ(w.KuvaTila(), -2);
    Valitse(w.TunnistetutList, {rVirtanen, rKorhonen});
    w.TunnistetutListClick(nullptr);
    EXPECT_EQ(w.KuvaTila(), 0);
    EXPECT_EQ(w.Kuva->Bitmap()->Pixel(65, 70) & 0xFFFFFFu, 0xFFFFFFu) << "two rows: cleared";
    Valitse(w.TunnistamattomatList, {tunt});
    w.TunnistamattomatListClick(nullptr);
    EXPECT_EQ(w.TunnistetutList->Lista()->SelCount(), 0);
    EXPECT_EQ(w.KuvaTila(), 0);

    // Copying the unidentified.
    w.KopioiLuettelo(w.TunnistamattomatList);
    const QStringList leike = Clipboard()->AsText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(leike.size(), 9);
    EXPECT_EQ(leike.first(), QStringLiteral("Tunnistamattomat:"));
    EXPECT_TRUE(leike.contains(tuntematon));

    // A refused grant changes nothing and says why.
    Valitse(w.TunnistetutList, {rNieminen, rSalo});
    FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Ei oikeutta kenttään")});
    Script.ExpectMessage(QStringLiteral("Ei oikeutta kenttään"), IDOK);
    w.SalliKuvanKaytto();
    EXPECT_EQ(w.EiLuvallisia(), 2);
    EXPECT_NE(Vari(w.TunnistetutList, rNieminen), clBlack);
    EXPECT_NE(Vari(w.TunnistetutList, rSalo), clBlack);

    // Granting two rows: saved at once, black, counted no more.
    FServer.ClearRequests();
    Valitse(w.TunnistetutList, {rNieminen, rSalo});
    w.SalliKuvanKaytto();
    const std::vector<TFakeRequest> tallennukset = FServer.RequestsFor("SAVM");
    EXPECT_EQ(tallennukset.size(), 1u);
    EXPECT_EQ(w.EiLuvallisia(), 0);
    EXPECT_EQ(Vari(w.TunnistetutList, rNieminen), clBlack);
    EXPECT_EQ(Vari(w.TunnistetutList, rSalo), clBlack);

    // Deleting a row with Delete, then confirming.
    Valitse(w.TunnistetutList, {rKorhonen});
    TVirtualKey del = VK_DELETE;
    SendKey(w.TunnistetutList->Lista(), del);
    EXPECT_EQ(w.TunnistetutList->LineCount(), 3);
    EXPECT_EQ(w.TunnistetutGb->Caption(), QStringLiteral("Tunnistettuja: 3"));
    Script.ExpectMessage(QStringLiteral("Kuvien massatuonti korvaa jokaisessa tunnistetussa kortissa"), IDYES);
    w.TuoKantaanBtn->Click();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Vahvista tallennus"));
    return w.ModalResult();
  });
  EXPECT_TRUE(FIkkuna->ClickedOk());
  QStringList tuotavat;
  for (const TPikaHakuOsuma& o : FIkkuna->GetTuotavat()) tuotavat << QString::number(o.Numero) + QLatin1Char('|') + o.Nimi;
  tuotavat.sort();
  EXPECT_EQ(tuotavat, (QStringList{QStringLiteral("11|") + virtanen, QStringLiteral("13|") + nieminen,
                                   QStringLiteral("17|") + salo}))
      << "the deleted row stays out, the granted ones come in";
  // The permission went to the two cards with "IGNORE" as the old value.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 13, 1723), QByteArrayLiteral("1"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 17, 1723), QByteArrayLiteral("1"));
  // Every register of persons was searched with the window's own line.
  ASSERT_GE(FHaut.size(), 2);
  EXPECT_EQ(FHaut.first(), QStringLiteral("OppHenk|K1=%B0% AND K2<>\"\"|#N1723&\"^=^\"&K2&\"^=^\"&K3&\"^=^\"&K4&\"^=^\"&K8^K2"));
  EXPECT_EQ(FHaut.at(1), QStringLiteral("OptHenk|K1=%B0% AND K2<>\"\"|\"1 ^=^\"&K2&\"^=^\"&K3&\"^=^\"&K5"));
}

// Only conflicts: nothing to import; the window closes only after Yes.
TEST_F(MassaKuvantuontiTest, NothingUnambiguousCannotBeConfirmed) {
  FHenkilot = {{14, "OppHenk", "1 ^=^ Mäkinen ^=^ Ville ^=^ Ville ^=^ 9C"},
               {15, "OppHenk", "1 ^=^ Mäkinen ^=^ Ville ^=^ Ville ^=^ 9C"},
               {16, "OppHenk", "1 ^=^ Lahtinen ^=^ Pekka ^=^ Pekka ^=^ 7A"}};
  Tiedosto(QStringLiteral("Mäkinen_Ville_9C.jpg"), Kuvatiedosto(1000));
  Tiedosto(QStringLiteral("Lahtinen_Pekka_7A.jpg"), Kuvatiedosto(1000));
  int korkeus = 0;
  Nayta(QStringLiteral("OppHenk"), false, [&](TMassaKuvantuontiRuutu& w) -> int {
    EXPECT_EQ(w.Konflikteja(), 2);
    EXPECT_EQ(w.TunnistetutList->LineCount(), 1);
    EXPECT_FALSE(w.TunnistamattomatGb->Visible()) << "no unidentified files";
    korkeus = w.Height();
    // Deleting the only row disables the import.
    Valitse(w.TunnistetutList, {0});
    w.TunnistetutList->DelSelected();
    EXPECT_FALSE(w.TuoKantaanBtn->Enabled());
    // Without the right the permission is not granted.
    FServer.ClearRequests();
    w.SalliKuvanKaytto();
    EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
    // The close button: No keeps the window open, Yes closes it.
    Script.ExpectMessage(QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), IDNO);
    w.SetModalResult(mrCancel);
    w.CloseModal();
    EXPECT_EQ(w.ModalResult(), mrNone);
    Script.ExpectMessage(QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), IDYES);
    w.CancelBtn->Click();
    return w.ModalResult();
  });
  EXPECT_FALSE(FIkkuna->ClickedOk());
  EXPECT_TRUE(FIkkuna->GetTuotavat().empty());
  EXPECT_GT(korkeus, 0);
}
