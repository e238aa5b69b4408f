/*
 * Fills a school in memory, exports it to bytes, imports the bytes into a second school and
 * compares the two. VakriCardsKoulu does the filling and keeps pointers to the objects it made;
 * their indexes are later used to find the counterparts in the imported school. The broadest check
 * exports the imported school again and expects identical bytes. The field checks after it look at
 * the objects themselves, so a failure points to the value concerned and links between objects are
 * tested too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKantaImport.h"
#include "vakri/server/VakriKortti.h"

namespace {

// A school of every object kind with every card field set to a value other
// than its default, written through the client's exporter.
struct VakriCardsKoulu {
  // Declared before the school, so it is ready when the constructor body attaches the school to
  // it. Stream later exports with this same object.
  TCliKantaExport Vienti;
  TVakriKoulu* K = new TVakriKoulu();
  TOppilas* Opp = nullptr;
  TOppilas* Opp2 = nullptr;
  TOpettaja* Ope = nullptr;
  THuone* Hne = nullptr;
  TMuuResurssi* Muu = nullptr;
  THenkilokunta* Hlo = nullptr;
  TLuokka* Lk = nullptr;
  TRyhma* Ryh = nullptr;
  TRyhma* Tehtava = nullptr;
  TKurssi* Kur = nullptr;
  TKurssiTyyppi* KTyyppi = nullptr;
  TSijoitusTyyppi* STyyppi = nullptr;
  TProjekti* Proj = nullptr;
  TTALaji* TALaji = nullptr;
  TJaksoJarj* JJarj = nullptr;
  TJakso* Jakso1 = nullptr;
  TJakso* Jakso2 = nullptr;
  TTarjotin* Tarj = nullptr;
  TSijGrid* Grid = nullptr;
  TSijGridPaiva* GPaiva = nullptr;
  TSijGridTunti* GTunti = nullptr;
  TSijGridTunti* GTunti2 = nullptr;
  TSelkarSarakeHaku* Haku = nullptr;
  TKiertoTuntiKaavio* Kaavio = nullptr;
  TKiertoTuntiPositio* Positio = nullptr;
  TKiertoTuntiPositioTunti* PTunti = nullptr;
  TPalkki* Palkki = nullptr;
  TPalkki* Palkki2 = nullptr;
  TPalkki* Varaus = nullptr;
  TPalkinResurssinTieto* Tieto = nullptr;

  VakriCardsKoulu() {
    // The exporter is attached before the first setter runs, so all the changes below are made
    // with it in place.
    Vienti.SetNewKanta(true);
    Vienti.SetKoulu(K);
    Vienti.SetEvents();
    K->SetKuvaus(QStringLiteral("Lukio ÄÖ"));
    K->SetLisatiedot(QStringLiteral("lisää"));
    TVakriFileVersion v;
    v.Id = QStringLiteral("abc-1");
    v.Number = QStringLiteral("3");
    v.Mode = vmActive;
    // The fractions used for times in this fixture, .5, .25 and .75, are exact in binary, so a
    // value cut to a whole number would show and rounding cannot blur the comparison.
    v.CreatedAt = 46000.5;
    K->SetVersion(v);
    K->SetTALaji(QStringLiteral("Opetus"));
    K->SetMinRyhmaKoko(5);
    K->SetMaxRyhmaKoko(32);
    K->SetTAMoodiOpetus(1);
    K->SetTAMoodiMuuTyo(2);
    K->SetArviointiKerratMode(1);
    K->SetJulkinenICSFolder(QStringLiteral("ics"));
    K->SetJulkinenICSVienti(true);
    K->SetJulkinenVakri(true);
    K->SetJulkinenKaikkiKoulut(true);
    K->SetRyhmaErotin(QStringLiteral("-"));
    K->SetHuomioiVarattu(true);
    K->SetRyhmaNimiFormat(3);
    K->SetLuokkaNimiFormat(2);
    K->SetWeekStartDay(7);
    K->SetHoploSalliTehtavienSijoittelu(true);
    K->SetHoploEstaRyhmaMaxOppLkmYlitys(true);
    K->SetHoploNaytaTarjottimenVariFormat(200);
    // The leading control byte shows that the password is handled as bytes and not as printable
    // text. The escape ends before the s, since s is not a hexadecimal digit.
    K->SetFilePassword(QByteArrayLiteral("\x01salasana"));
    K->SetLukkariHidePvm(46100.25);
    K->SetRyhmaNumerointi(4);
    K->SetOpetustyoViikot(MakeMurto(75, 2, false));
    K->SetLaskeExactTyomaaraPaivat(true);
    K->SetTAMoodiSeurantaKaytossa(true);
    K->SetTALajitKaytossa(true);
    // QByteArrayLiteral takes its length from the literal, so this is 10 bytes with a null in the
    // middle. Code that treated it as a C string would keep just the 4 bytes of "menu".
    K->SetPerusMenuStr(QByteArrayLiteral("menu\0bytes"));
    K->SetNaytaHloSarStr(QByteArrayLiteral("sarakkeet"));
    K->SetLastVarmariPvm(46001);
    K->SetMinSijoitteluMinsPerVvt(60);
    K->SetMinSijoitteluKestoArray({45, 75});
    // The negative entry shows that the sign survives the trip.
    K->SetMinSijoitteluPauseArray({15, -1});
    K->SetJaksotusKerroinRaw(MakeMurto(3, 4, false));

    KTyyppi = K->CreateKurssityyppi(QStringLiteral("Lähi"));
    KTyyppi->SetLahiopetusPerOv(MakeMurto(19, 1, false));
    KTyyppi->SetVarausTyyppitAsByte(3);
    // Set to the empty fraction on purpose, next to a coefficient that has a value. It must come
    // back as empty and not be replaced by a number.
    KTyyppi->SetOheisTyoKerroin(MurtoEmpty());
    KTyyppi->SetOpetusTyoKerroin(MakeMurto(6, 5, false));
    KTyyppi->SetLaskutunniste3(QStringLiteral("L3"));
    KTyyppi->SetLasketaanHuojennuksiin(true);
    KTyyppi->SetOheistyoPerOppilas(MakeMurto(1, 10, false));
    KTyyppi->SetOpetustyoPerOppilas(MakeMurto(1, 20, false));
    KTyyppi->SetTiliTunnus(QStringLiteral("4000"));
    KTyyppi->SetTALaji(QStringLiteral("Muu"));
    KTyyppi->SetVarit(111, 222);
    STyyppi = K->CreateSijoitustyyppi(QStringLiteral("Koe"), QStringLiteral("K"));
    STyyppi->SetLasketaanLaajuuksiin(true);
    STyyppi->SetSalliPaallekkaisyydet(true);
    STyyppi->SetKurssiTyyppi(KTyyppi);
    STyyppi->SetVarausTyyppitAsByte(4);
    // One text carries five parts split at the separator. The checks further down show where parts
    // end up: the first of the teacher's in KustannusPaikka, the third in Laskutunniste2, and the
    // fifth of the resource record's in TiliNumero.
    STyyppi->SplitLaskutunniste(QStringLiteral("kp^t1^t2^t3^nro"), QStringLiteral("^"), false);
    STyyppi->SetTALaji(QStringLiteral("Sidottu työ"));
    STyyppi->SetTAMoodi(4);
    STyyppi->SetVarit(5, 0);
    Proj = K->CreateProjekti(QStringLiteral("Projekti"), QStringLiteral("PR"));
    // The text ends in a separator, which puts an empty part after p and q.
    Proj->SplitLaskutunniste(QStringLiteral("p^q^"), QStringLiteral("^"), false);

    JJarj = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    JJarj->SetHoploSalliSijoittelu(true);
    JJarj->SetOletus(true);
    Jakso1 = K->CreateJakso(JJarj, QStringLiteral("1"), 46000, 46030);
    Jakso1->SetKuvaus(QStringLiteral("syksy"));
    Jakso1->SetHoploEstetty(true);
    Jakso1->SetLaskennallinenPituus(MakeMurto(5, 2, false));
    // Starts at 46031, right after the first period's last day 46030, so the two neither overlap
    // nor leave a gap.
    Jakso2 = K->CreateJakso(JJarj, QStringLiteral("2"), 46031, 46070);
    Jakso2->SetLaskennallinenPituus(MakeMurto(6, 1, false));

    Grid = K->CreateSijGrid(QStringLiteral("Perus"));
    GPaiva = K->CreateSijGridPaiva(QStringLiteral("ma"));
    GTunti = K->CreateSijGridTunti(QStringLiteral("1."));
    GTunti->SetAlkaa(495);
    GTunti->SetKesto(75);
    // Fractions are given as two integers. A value such as 5/3 has no exact floating-point form,
    // so it comes back equal only if both integers are kept.
    GTunti->SetVvt(MakeMurto(5, 3, false));
    GTunti->SetTuntiTyyppi(2);
    GTunti2 = K->CreateSijGridTunti(QStringLiteral("1b"));
    GTunti2->SetAlkaa(500);
    GTunti2->SetKesto(60);
    GTunti2->SetVvt(MakeMurto(4, 3, false));
    // The slot and its alternative point at each other, and each direction is set separately. The
    // alternative runs from 500 to 560, inside the 495 to 570 of the main slot.
    GTunti->SetAltTunti(GTunti2);
    GTunti2->SetAltEmo(GTunti);
    GPaiva->Tunnit()->Add(VakriItem(GTunti));
    GPaiva->Tunnit()->Add(VakriItem(GTunti2));
    Grid->Paivat()->Add(VakriItem(GPaiva));
    // The same day is added a second time on purpose. The grid's list must keep the repeat, so two
    // entries are expected after import although there is one day object.
    Grid->Paivat()->Add(VakriItem(GPaiva));
    Grid->SetMinuutitOletuksena(true);
    Grid->SetTuntiNumerotAlkaa(0);
    K->SetDefaultGrid(Grid);

    Haku = K->CreateSelkarSarakeHaku(QStringLiteral("haku"));
    Haku->SetNro(7);
    Haku->SetHakuBase(300);
    Haku->SetHakuKanta(QStringLiteral("OPPILAAT"));
    Haku->SetHaku(QStringLiteral("LK=1A"));
    Kaavio = K->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
    Positio = K->CreateKiertoTuntiPositio(QStringLiteral("2"));
    // The link between scheme and position is made from both ends: the position names its scheme,
    // and the scheme lists the position. The position and its hour below are joined in the same
    // way.
    Positio->SetKaavio(Kaavio);
    Kaavio->Positiot()->Add(VakriItem(Positio));
    PTunti = K->CreateKiertoTuntiPositioTunti();
    PTunti->SetPositio(Positio);
    PTunti->SetPaiva(3);
    PTunti->SetTunti(GTunti);
    Positio->Tunnit()->Add(VakriItem(PTunti));

    // CreateResurssi is told the kind by its first argument and the result is cast down without a
    // check, so the kind and the cast must be changed together. The room and the other resource
    // come before the teacher, who refers to both.
    Hne = static_cast<THuone*>(K->CreateResurssi(vakrityyppi::Huone, 12, QStringLiteral("H12#A1"), QStringLiteral("Aula"),
                                                 QString(), QStringLiteral("A1"), QString(), QString(), QString()));
    Hne->SetMaxOppilasMaara(30);
    Hne->SetMaxKayttoAste(90);
    Muu = static_cast<TMuuResurssi*>(K->CreateResurssi(vakrityyppi::MuuResurssi, 0, QStringLiteral("9/Videotykki"),
                                                       QStringLiteral("Videotykki"), QString(), QStringLiteral("VT"),
                                                       QString(), QString(), QString()));
    Ope = static_cast<TOpettaja*>(K->CreateResurssi(vakrityyppi::Opettaja, 77, QStringLiteral("#77_Virta/Ville"),
                                                    QStringLiteral("Virta"), QStringLiteral("Ville"),
                                                    QStringLiteral("VV"), QString(), QString(), QString()));
    Ope->SetHetu(QStringLiteral("010101-123A"));
    Ope->SetKuvaus(QStringLiteral("kuvaus"));
    Ope->SetHoploEstetty(true);
    Ope->SetSukupuoli(2);
    Ope->SetICSFileName(QStringLiteral("vv.ics"));
    Ope->SplitLaskutunniste(QStringLiteral("kp1^l1^l2"), QStringLiteral("^"), false);
    Ope->SetVarit(0x123456, 0x654321);
    Ope->SetHoploSalliTulostus(true);
    // Set to false explicitly while the neighbouring print permission is true, so mixing up the
    // two flags would be noticed.
    Ope->SetHoploSalliMuokkaus(false);
    Ope->SetTuntiOpe(true);
    Ope->SetKokonaisTyoaika(1600);
    // Does not fit in 16 bits: a field that narrow would turn 100000 into 34464.
    Ope->SetMuuTyoaika(100000);
    Ope->SetTyosuhde(2);
    Ope->SetOpetustyoViikot(MakeMurto(37, 1, false));
    Ope->SetTyosuhdeAlk(45000);
    Ope->SetTyosuhdeLop(47000);
    Ope->SetVirkaNimi(QStringLiteral("lehtori"));
    Ope->SetEsimies(QStringLiteral("rehtori"));
    Ope->SetTASHuomautus(QStringLiteral("huom"));
    Ope->SetHuone(Hne);
    Ope->MuutResurssit()->Add(VakriItem(Muu));
    TALaji = K->CreateTALaji(QStringLiteral("Opetus"));
    // The work-time type names its teacher here and is added to the teacher's own list below; the
    // import has to restore both directions.
    TALaji->SetOpettaja(Ope);
    TALaji->Tuntimaara()->TavoiteSellaan()->SetYhteensa(1200);
    TALaji->Tuntimaara()->TavoiteSellaan()->SetSidottu(800);
    TALaji->Tuntimaara()->TavoiteSellaan()->SetSaantelematon(100);
    Ope->TALajit()->Add(VakriItem(TALaji));
    Hlo = static_cast<THenkilokunta*>(K->CreateResurssi(vakrityyppi::Henkilokunta, 0, QStringLiteral("hlo"),
                                                        QStringLiteral("Siivooja"), QString(), QStringLiteral("SI"),
                                                        QString(), QString(), QString()));
    Hlo->SetTehtavaNimi(QStringLiteral("huolto"));

    Lk = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QStringLiteral("ykköset")));
    Lk->SetLkAste(QStringLiteral("1"));
    Lk->SetKouluNimi(QStringLiteral("Toinen koulu"));
    Lk->SetManualOppLkm(25);
    Lk->Tuntimaara()->Tavoite()->SetYhteensa(5400);
    Lk->SetErityisLuokka(true);
    Opp = static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 501, QStringLiteral("#501_Aalto/Aino"),
                                                   QStringLiteral("Aalto"), QStringLiteral("Aino"), QString(),
                                                   QString(), QString(), QString()));
    Opp->SetKuljetusOppilas(true);
    Opp->SetToisenLuokka(QStringLiteral("9C"));
    Opp->SetLkAste(QStringLiteral("1"));
    // Aino gets the class as main group as well as membership in it, while Bo is added as a member
    // and nothing more.
    Opp->SetMainRyhma(Lk);
    Opp2 = static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 502, QStringLiteral("#502_Berg/Bo"),
                                                    QStringLiteral("Berg"), QStringLiteral("Bo"), QString(), QString(),
                                                    QString(), QString()));
    Lk->AddOppResurssi(Opp);
    Lk->AddOppResurssi(Opp2);

    Kur = K->CreateKurssi(900, QStringLiteral("MAA1"), QStringLiteral("Matematiikka"), QStringLiteral("MA1"));
    Kur->SetKurssiKoodi(QStringLiteral("MAA01"));
    Kur->SetKurssiTyyppi(KTyyppi);
    Kur->SetLkAste(QStringLiteral("1"));
    Kur->SetOpetusTapa(3);
    Kur->SetYksikko(QStringLiteral("op"));
    Kur->SetVvt(MakeMurto(38, 1, false));
    Kur->SetLahiopetus(MakeMurto(30, 1, false));
    Kur->SetOpsi(QStringLiteral("LOPS2021"));
    Kur->SetSijoitusTyyppi(STyyppi);
    Kur->SetKurssiNumerotStr(QStringLiteral("1,2,5"), false);
    Kur->AddOppValinta(Opp);
    Kur->DefaultResurssit()->Add(VakriItem(Ope));
    Kur->SetVarit(7, 8);
    Kur->SetArviointiKertoja(2);
    Kur->SetArviointiVali(MakeMurto(1, 2, false));
    Kur->SetArviointiKerrat(JJarj);

    Ryh = K->CreateRyhma(vakrityyppi::Ryhma, Kur, QStringLiteral("MA1.1"), QString());
    Ryh->SetKurssiTyyppi(KTyyppi);
    // The pattern with its placeholders is stored as written, apart from the group's actual name
    // "MA1.1".
    Ryh->SetRyhmaTunnus(QStringLiteral("<K>.<N>"));
    Ryh->SplitLaskutunniste(QStringLiteral("a^b^c^d^e"), QStringLiteral("^"), false);
    Ryh->SetYksikko(QStringLiteral("h"));
    Ryh->SetVoimassaoloAlk(46000);
    Ryh->SetVoimassaoloLop(46200);
    Ryh->SetIsReunatunti(true);
    Ryh->SetIlmAlkaaEHOPS(45990);
    Ryh->SetIlmLoppuuEHOPS(45999);
    Ryh->SetEstaMaxOppLkmYlitys(true);
    // Naming one class is enough for the imported group to report itself as divided by class,
    // which is checked through Luokittainen.
    Ryh->AddNimettyRyhma(Lk, false);
    Ryh->SetProjekti(Proj);
    Ryh->SetVastuuOpettaja(Ope);
    Ryh->SetMaxOppLkm(28);
    Ryh->SetRyhmanLkAste(QStringLiteral("1"));
    Ryh->SetKiertoTuntiPositio(Positio);
    Ryh->AddOppResurssi(Opp2);
    Ryh->SetGlobTunniste(QStringLiteral("glob-1"));
    Ryh->SetArviointiVali(MakeMurto(1, 3, false));
    Ryh->SetArviointiKerrat(JJarj);
    Ryh->SetArvKirjaKortti(4321);
    Ryh->SetLukittuMuutKoulut(true);
    Ryh->SetLukittuOppilailta(true);
    // The highest bit is set, so the value is above the signed 32-bit maximum and would turn
    // negative if it passed through a signed integer.
    Ryh->SetSelkarTarkistusCrc(0xDEADBEEF);
    Ryh->SetArvKirjaSiirtoParams(QByteArrayLiteral("params\x02"));
    Ryh->SetLukittu(true);
    Ryh->SetPiilotaHoplossaMode(2);
    Tehtava = K->CreateMuuTyo(QStringLiteral("Kokous"));

    Tarj = K->CreateTarjotin(QStringLiteral("Tarjotin"));
    Tarj->SetKuvaus(QStringLiteral("kuvaus"));
    Tarj->SetLuokkaHaku(QStringLiteral("1*"));
    Tarj->SetLuokkaHakuVainLuku(QStringLiteral("2*"));
    Tarj->SetJakso(Jakso1);
    Tarj->SetIlmAlkaa(46000.25);
    Tarj->SetIlmLoppuu(46010.75);
    Tarj->SetMaxTuplia(2);
    Tarj->SetMaxValintoja(5);
    Tarj->SetMaxValintojaVvt(MakeMurto(9, 2, false));
    Tarj->SetNakyyHoplossa(true);
    Tarj->SetNaytaRyhmanOpt(true);
    Tarj->SetSalliKurssiTuplaValinta(true);
    Tarj->SetNaytaRyhmanOppLkm(true);
    Tarj->SetNaytaHoplossaAina(true);
    Tarj->SetTunnusMuut(QStringLiteral("T-M"));
    Tarj->SetIlmAlkaaMuut(46001);
    Tarj->SetIlmLoppuuMuut(46002);
    Tarj->SetMaxValintojaMuut(3);
    Tarj->SetMaxValintojaVvtMuut(MakeMurto(3, 1, false));
    Tarj->SetNakyyHoplossaMuut(true);

    Palkki = K->CreatePalkki(Ryh);
    Palkki2 = K->CreatePalkki(Ryh);
    // The chain is linked by hand in both directions. After import the first bar must lead to the
    // second through KetjuNext.
    Palkki->KetjuNext = Palkki2;
    Palkki2->KetjuPrev = Palkki;
    Palkki->SetNimi(QStringLiteral("3: Fysiikka"));
    Palkki->SetTarjotinNimi(QStringLiteral("Fysiikka"));
    Palkki->SetJohtoNumero(QStringLiteral("3"));
    Palkki->SetToistoId(44);
    Palkki->SetTiedosto(QStringLiteral("f.txt"));
    Palkki->SetMinuutteja(75);
    Palkki->SetVvt(MakeMurto(5, 3, false));
    Palkki->SetIsLahiopetus(true);
    // Identifier and user name share one text with <|> between them. The whole text has to
    // survive, and MuokkaajanNimi must return the part after the mark.
    Palkki->SetTekijanTunniste(QStringLiteral("ope1<|>Olli Opettaja"));
    Palkki->SetMuokkaajanTunniste(QStringLiteral("ope2<|>Maija Muokkaaja"));
    Palkki->SetTekijanTimeStamp(46000.5);
    Palkki->SetMuokkaajanTimeStamp(46001.5);
    Palkki->SetVoimassaoloAlk(46000);
    Palkki->SetVoimassaoloLop(46100);
    Palkki->SetPalkinKurssiTyyppi(KTyyppi);
    Palkki->SetPalkinSijoitusTyyppi(STyyppi);
    Palkki->SetJakso(Jakso1);
    Palkki->SetLisatietoja(QStringLiteral("lisä"));
    Palkki->SetTunnus(QStringLiteral("F1"));
    Palkki->SetMuistiinpanot(QStringLiteral("muista"));
    Palkki->SetPalkinTAMoodi(2);
    Palkki->SetGlobTunniste(QStringLiteral("g-palkki"));
    // The last day lies far from the others, beyond the bar's validity end of 46100 and beyond 16
    // bits, where 70000 would wrap to 4464. The list must come back unchanged and in this order.
    Palkki->Paivat = {46001, 46008, 70000};
    Palkki->SetPaiva(2);
    Palkki->SetAlkaa(555);
    Palkki->GridTunnit()->Add(VakriItem(GTunti));
    // The same slot twice: the repeat counts, and two entries are expected after import.
    Palkki->GridTunnit()->Add(VakriItem(GTunti));
    Palkki->SetTarjotin(Tarj);
    Palkki->AddResurssi(Ope);
    Palkki->AddResurssi(Hne);
    // Gives the bar a student list of its own, to which Bo is then added. The three bars cover the
    // possible states: a list with one student here, an empty list in Palkki2, and no list at all
    // in Varaus.
    Palkki->CreatePalkinOppilaat();
    Palkki->AddPalkinOppilas(Opp2);
    Tieto = K->CreatePalkinResurssinTieto(nullptr);
    // The record concerns the teacher who was added to this bar above, and it carries its own
    // course type, placement type and invoice parts.
    Tieto->SetResurssi(Ope);
    Tieto->SetKurssiTyyppi(KTyyppi);
    Tieto->SetSijoitusTyyppi(STyyppi);
    Tieto->SplitLaskutunniste(QStringLiteral("x^y^z^w^v"), QStringLiteral("^"), false);
    Tieto->SetTAMoodi(4);
    Palkki->AddPalkinResurssinTieto(Tieto);
    Palkki->SetVarit(3, 4);
    // Unlike the first bar, this one gets a period but no day, start time or grid slots.
    Palkki2->SetJakso(Jakso2);
    // Not placed: its stamps are stored all the same.
    Palkki2->SetTekijanTimeStamp(46002.25);
    Palkki2->SetMuokkaajanTimeStamp(46003.75);
    // Creates the list and leaves it empty. An empty list must not come back as a missing one.
    Palkki2->CreatePalkinOppilaat();
    // The reservation is made with the school's built-in reserved type, not with a type this
    // fixture created.
    Varaus = K->CreateVaraus(K->VarattuSijoitus());
    Varaus->SetPaiva(1);
    Varaus->SetAlkaa(600);
    Varaus->SetMinuutteja(45);
    Varaus->AddResurssi(Hne);
    // The defaults refer to a period and a period scheme, so they are set once those objects
    // exist.
    K->SetDefaultJakso(Jakso1);
    K->SetDefaultJaksoJarj(JJarj);
    K->SetDefaultJaksoJarjHoplossa(JJarj);
    // Runs after the last change and before Stream is called, so the pending changes are handled
    // by the time of the export.
    K->HandleChanges();
  }

  QByteArray Stream() { return Vienti.ExportKanta(K); }
};

// Every object of a school written again as cards, in index order.
QByteArray VakriCardsUudelleen(TVakriKoulu* K) {
  TCliKantaExport v;
  v.SetNewKanta(true);
  for (int i = 0; i < K->Oliot()->Count(); ++i) v.SaveVakriOlio(K, VakriOlio(K->Oliot()->Items(i)));
  QByteArray s = v.ExportKanta(K);
  return s;
}

// Finds the counterpart of an original object by its index. A missing index and an object of
// another class both give null, the latter through dynamic_cast. The failure is recorded with
// EXPECT, which does not stop the test, so callers assert the pointer before reading several
// fields from it.
template <typename T>
T* VakriCardsOlio(TVakriKoulu* K, const TVakriBaseClass* Alkup) {
  auto* o = dynamic_cast<T*>(K->FindOlio(Alkup->Idx(), 0));
  EXPECT_NE(o, nullptr) << "index " << Alkup->Idx();
  return o;
}

// Imports the bytes with a fixed school number and file name, which travel beside the stream in
// the properties. The raw pointer from the importer goes straight into a unique_ptr, so the school
// is deleted when the test ends.
std::unique_ptr<TVakriKoulu> VakriCardsLue(const QByteArray& Stream) {
  TVakriClientTalkImport imp(nullptr);
  TVakriImportKouluProps p;
  p.KouluId = 17;
  p.FileName = QStringLiteral("lukio.vrd");
  p.FileData = Stream;
  return std::unique_ptr<TVakriKoulu>(imp.ImportKoulu(p));
}

// Order matters here: the stream is taken first, then imported, and the first school is kept alive
// throughout because its objects supply the indexes and some of the expected values.
TEST(VakriKantaCards, ExportedSchoolReadBackIsTheSameSchool) {
  VakriCardsKoulu a;
  const QByteArray stream = a.Stream();
  ASSERT_GT(stream.size(), 0);
  std::unique_ptr<TVakriKoulu> b = VakriCardsLue(stream);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Idx(), 1u);
  // The fixture sets neither this number nor the file name; both come from the import properties.
  EXPECT_EQ(b->KouluId(), 17u);
  EXPECT_EQ(b->SrvFileName(), QStringLiteral("lukio.vrd"));
  // Objects are counted before the bytes are compared, so a lost or extra object shows up as a
  // plain number.
  EXPECT_EQ(b->Oliot()->Count(), a.K->Oliot()->Count());

  // Every card written from the read-back school is the card it was read
  // from: all fields of every object kind survived.
  EXPECT_EQ(VakriCardsUudelleen(b.get()), stream);

  // School settings.
  EXPECT_EQ(b->Kuvaus(), QStringLiteral("Lukio ÄÖ"));
  EXPECT_EQ(b->Version().Id, QStringLiteral("abc-1"));
  EXPECT_EQ(b->Version().Mode, vmActive);
  EXPECT_FALSE(b->ConvertParams().Contains(convKouluVersion));
  // The fixture never sets this identifier, so the original school's own value is the expected
  // one.
  EXPECT_EQ(b->UniqueId(), a.K->UniqueId());
  EXPECT_EQ(b->MinRyhmaKoko(), 5);
  EXPECT_EQ(b->MaxRyhmaKoko(), 32);
  EXPECT_EQ(b->TAMoodiMuuTyo(), 2);
  EXPECT_EQ(b->RyhmaErotin(), QStringLiteral("-"));
  EXPECT_TRUE(b->HuomioiVarattu());
  EXPECT_TRUE(b->VarattuSijoitus()->LasketaanLaajuuksiin());
  EXPECT_EQ(b->LuokkaNimiFormat(), 2);
  EXPECT_EQ(b->WeekStartDay(), 7);
  EXPECT_EQ(b->HoploNaytaTarjottimenVariFormat(), 200);
  EXPECT_EQ(b->FilePassword(), QByteArrayLiteral("\x01salasana"));
  EXPECT_DOUBLE_EQ(b->LukkariHidePvm(), 46100.25);
  EXPECT_EQ(b->OpetustyoViikot(), MakeMurto(75, 2, false));
  EXPECT_TRUE(b->IsTAMoodiSeurantaKaytossa());
  EXPECT_EQ(b->PerusMenuStr(), QByteArrayLiteral("menu\0bytes"));
  EXPECT_EQ(b->NaytaHloSarStr(), QByteArrayLiteral("sarakkeet"));
  EXPECT_DOUBLE_EQ(b->LastVarmariPvm(), 46001);
  EXPECT_EQ(b->MinSijoitteluKestoArray(), (TIntegerArray{45, 75}));
  EXPECT_EQ(b->MinSijoitteluPauseArray(), (TIntegerArray{15, -1}));
  EXPECT_EQ(b->JaksotusKerroinRaw(), MakeMurto(3, 4, false));
  // Objects of the two schools have different addresses, so references across schools are compared
  // by index. Where both sides belong to the imported school, the pointers themselves are
  // compared.
  EXPECT_EQ(OlioIdx(b->DefaultGrid()), a.Grid->Idx());
  EXPECT_EQ(OlioIdx(b->DefaultJakso()), a.Jakso1->Idx());
  EXPECT_EQ(OlioIdx(b->DefaultJaksoJarjHoplossa()), a.JJarj->Idx());

  // Resources.
  auto* ope = VakriCardsOlio<TOpettaja>(b.get(), a.Ope);
  ASSERT_TRUE(ope);
  EXPECT_EQ(ope->Hetu(), QStringLiteral("010101-123A"));
  EXPECT_EQ(ope->Tunnistus(), QStringLiteral("#77_Virta/Ville"));
  EXPECT_EQ(ope->Nimi2(), QStringLiteral("Ville"));
  EXPECT_EQ(ope->Sukupuoli(), 2);
  EXPECT_EQ(ope->KustannusPaikka(), QStringLiteral("kp1"));
  EXPECT_EQ(ope->Laskutunniste2(), QStringLiteral("l2"));
  EXPECT_EQ(ope->Varit(), (TVariList{0x123456, 0x654321}));
  EXPECT_TRUE(ope->HoploSalliTulostus());
  EXPECT_FALSE(ope->HoploSalliMuokkaus());
  EXPECT_EQ(ope->MuuTyoaika(), 100000);
  EXPECT_EQ(ope->OpettajanOpetustyoViikot(), MakeMurto(37, 1, false));
  EXPECT_EQ(OlioIdx(ope->Huone()), a.Hne->Idx());
  ASSERT_EQ(ope->MuutResurssit()->Count(), 1);
  ASSERT_EQ(ope->TALajit()->Count(), 1);
  auto* ta = VakriCardsOlio<TTALaji>(b.get(), a.TALaji);
  ASSERT_TRUE(ta);
  EXPECT_EQ(ta->Opettaja(), ope);
  EXPECT_EQ(ta->Tuntimaara()->TavoiteSellaan()->Sidottu(), 800);
  auto* hne = VakriCardsOlio<THuone>(b.get(), a.Hne);
  ASSERT_TRUE(hne);
  EXPECT_EQ(hne->MaxKayttoAste(), 90);
  auto* opp = VakriCardsOlio<TOppilas>(b.get(), a.Opp);
  ASSERT_TRUE(opp);
  EXPECT_TRUE(opp->KuljetusOppilas());
  EXPECT_EQ(opp->ToisenLuokka(), QStringLiteral("9C"));
  EXPECT_EQ(OlioIdx(opp->MainRyhma()), a.Lk->Idx());
  EXPECT_EQ(VakriCardsOlio<THenkilokunta>(b.get(), a.Hlo)->TehtavaNimi(), QStringLiteral("huolto"));

  // Groups and classes.
  auto* lk = VakriCardsOlio<TLuokka>(b.get(), a.Lk);
  ASSERT_TRUE(lk);
  EXPECT_EQ(lk->KouluNimi(), QStringLiteral("Toinen koulu"));
  // The class was never locked for other schools, while the teaching group was. A value leaking
  // from one group's card to the other would show here.
  EXPECT_FALSE(lk->LukittuMuutKoulut());
  EXPECT_EQ(lk->Selite(), QStringLiteral("ykköset"));
  EXPECT_EQ(lk->ManualOppLkm(), 25);
  EXPECT_EQ(lk->Tuntimaara()->Tavoite()->Yhteensa(), 5400);
  EXPECT_EQ(lk->OppResurssit()->Count(), 2);
  auto* ryh = VakriCardsOlio<TRyhma>(b.get(), a.Ryh);
  ASSERT_TRUE(ryh);
  EXPECT_TRUE(ryh->Lukittu());
  EXPECT_EQ(ryh->PiilotaHoplossaMode(), 2);
  EXPECT_EQ(ryh->TallennettuRyhmaTunnus(), QStringLiteral("<K>.<N>"));
  // Joining all parts with the same separator must give back the text that was split, which covers
  // the five parts in one check.
  EXPECT_EQ(ryh->RyhmanLaskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("a^b^c^d^e"));
  EXPECT_EQ(OlioIdx(ryh->Kurssi()), a.Kur->Idx());
  EXPECT_EQ(ryh->NimettyRyhmaCount(), 1);
  EXPECT_TRUE(ryh->Luokittainen());
  EXPECT_EQ(ryh->SelkarTarkistusCrc(), 0xDEADBEEFu);
  EXPECT_EQ(ryh->ArvKirjaSiirtoParams(), QByteArrayLiteral("params\x02"));
  EXPECT_EQ(OlioIdx(ryh->KiertoTuntiPositio()), a.Positio->Idx());
  EXPECT_EQ(ryh->Palkit()->Count(), 2);
  EXPECT_EQ(VakriCardsOlio<TRyhma>(b.get(), a.Tehtava)->Tyyppi(), vakrityyppi::MuuTehtava);

  // Course.
  auto* kur = VakriCardsOlio<TKurssi>(b.get(), a.Kur);
  ASSERT_TRUE(kur);
  EXPECT_EQ(kur->SelkarKorttiNro(), 900);
  EXPECT_EQ(kur->Vvt(), MakeMurto(38, 1, false));
  // Compared with what the original returns and not with the text that was set, so the test does
  // not depend on how the numbers are written out.
  EXPECT_EQ(kur->GetKurssiNumerotStr(false), a.Kur->GetKurssiNumerotStr(false));
  EXPECT_EQ(kur->Valinnat()->Count(), 1);
  EXPECT_EQ(kur->KurssinArviointiKertoja(), 2);
  EXPECT_EQ(kur->Varit(), (TVariList{7, 8}));

  // Bars.
  auto* p = VakriCardsOlio<TPalkki>(b.get(), a.Palkki);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Ryhma(), ryh);
  EXPECT_EQ(OlioIdx(p->KetjuNext), a.Palkki2->Idx());
  EXPECT_EQ(p->Paivat, (TPvmArray{46001, 46008, 70000}));
  EXPECT_EQ(p->Alkaa(), 555);
  EXPECT_EQ(p->GridTunnit()->Count(), 2);
  EXPECT_EQ(p->MuutResurssit()->Count(), 2);
  ASSERT_TRUE(p->OppResurssit());
  EXPECT_EQ(p->OppResurssit()->Count(), 1);
  ASSERT_TRUE(p->PalkinResurssienTiedot());
  // The expected buffer is calculated from the original bar, and the imported bar must hold the
  // same content.
  EXPECT_EQ(p->PalkinResurssienTiedotBuffer(), a.Palkki->LaskePalkinResurssienTiedotBuffer(nullptr));
  EXPECT_DOUBLE_EQ(p->MuokkaajanTimeStamp(), 46001.5);
  // The user names after the identifiers survive.
  EXPECT_EQ(p->TekijanTunnisteBuffer(), QStringLiteral("ope1<|>Olli Opettaja"));
  EXPECT_EQ(p->MuokkaajanNimi(), QStringLiteral("Maija Muokkaaja"));
  EXPECT_EQ(p->Muistiinpanot(), QStringLiteral("muista"));
  auto* p2 = VakriCardsOlio<TPalkki>(b.get(), a.Palkki2);
  // The list has to exist before its count of 0 means anything; a null list would be a different
  // result.
  ASSERT_TRUE(p2 && p2->OppResurssit());
  EXPECT_DOUBLE_EQ(p2->TekijanTimeStampBuffer(), 46002.25);
  EXPECT_DOUBLE_EQ(p2->MuokkaajanTimeStampBuffer(), 46003.75);
  EXPECT_EQ(p2->OppResurssit()->Count(), 0);
  auto* varaus = VakriCardsOlio<TPalkki>(b.get(), a.Varaus);
  ASSERT_TRUE(varaus);
  // Same object, not just an equal one: the reservation must be tied to the imported school's own
  // built-in type.
  EXPECT_EQ(varaus->PalkinSijoitusTyyppi(), b->VarattuSijoitus());
  EXPECT_EQ(varaus->OppResurssit(), nullptr);
  auto* tieto = VakriCardsOlio<TPalkinResurssinTieto>(b.get(), a.Tieto);
  ASSERT_TRUE(tieto);
  EXPECT_EQ(tieto->Resurssi(), ope);
  EXPECT_EQ(tieto->TiliNumero(), QStringLiteral("v"));

  // Types, periods, trays, grids and rotating schemes.
  auto* kt = VakriCardsOlio<TKurssiTyyppi>(b.get(), a.KTyyppi);
  ASSERT_TRUE(kt);
  EXPECT_EQ(kt->OheisTyoKerroin(), MurtoEmpty());
  EXPECT_EQ(kt->OpetusTyoKerroin(), MakeMurto(6, 5, false));
  // The fixture does not set this flag on the course type, so the check covers a value the object
  // has without being told.
  EXPECT_TRUE(kt->LasketaanLaajuuksiin());
  auto* st = VakriCardsOlio<TSijoitusTyyppi>(b.get(), a.STyyppi);
  ASSERT_TRUE(st);
  EXPECT_TRUE(st->SalliPaallekkaisyydet());
  EXPECT_EQ(st->VarausTyyppitAsByte(), 4);
  // The second colour was set to 0 and must stay in the list as 0 instead of being dropped.
  EXPECT_EQ(st->Varit(), (TVariList{5, 0}));
  auto* jj = VakriCardsOlio<TJaksoJarj>(b.get(), a.JJarj);
  ASSERT_TRUE(jj);
  EXPECT_EQ(jj->Jaksot()->Count(), 2);
  auto* j1 = VakriCardsOlio<TJakso>(b.get(), a.Jakso1);
  ASSERT_TRUE(j1);
  // The original period supplies the expected days, as the fixture gave it just a first and a last
  // day.
  EXPECT_EQ(j1->Paivat(), a.Jakso1->Paivat());
  EXPECT_EQ(j1->LaskennallinenPituus(), MakeMurto(5, 2, false));
  auto* tarj = VakriCardsOlio<TTarjotin>(b.get(), a.Tarj);
  ASSERT_TRUE(tarj);
  EXPECT_EQ(tarj->MaxValintojaVvt(), MakeMurto(9, 2, false));
  EXPECT_TRUE(tarj->NakyyHoplossaMuut());
  auto* grid = VakriCardsOlio<TSijGrid>(b.get(), a.Grid);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->Paivat()->Count(), 2);
  EXPECT_TRUE(grid->MinuutitOletuksena());
  EXPECT_EQ(grid->TuntiNumerotAlkaa(), 0);
  auto* gt = VakriCardsOlio<TSijGridTunti>(b.get(), a.GTunti);
  ASSERT_TRUE(gt);
  EXPECT_EQ(OlioIdx(gt->AltTunti()), a.GTunti2->Idx());
  EXPECT_EQ(gt->Vvt(), MakeMurto(5, 3, false));
  auto* haku = VakriCardsOlio<TSelkarSarakeHaku>(b.get(), a.Haku);
  ASSERT_TRUE(haku);
  EXPECT_EQ(haku->Haku(), QStringLiteral("LK=1A"));
  auto* pt = VakriCardsOlio<TKiertoTuntiPositioTunti>(b.get(), a.PTunti);
  ASSERT_TRUE(pt);
  EXPECT_EQ(pt->Paiva(), 3);
  // The position's hour must point at the very slot object found above, not at a second copy of
  // it.
  EXPECT_EQ(pt->Tunti(), gt);
  EXPECT_EQ(OlioIdx(VakriCardsOlio<TKiertoTuntiPositio>(b.get(), a.Positio)->Kaavio()), a.Kaavio->Idx());
}

}  // namespace
