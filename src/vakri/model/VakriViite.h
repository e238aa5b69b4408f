// A window's hold on a timetabling object that lets go by itself: it reads
// as nullptr once the object is freed (another user deleted it and the
// change feed took it out, a change round freed it, the school closed).
// Windows keep what they show in these between change rounds, so that no
// handler, paint or click meets a freed object. Main thread only, like the
// model.
#pragma once

class TVakriBaseClass;

class TVakriViitePohja {
 public:
  TVakriViitePohja() = default;
  ~TVakriViitePohja() { Irrota(); }
  TVakriViitePohja(const TVakriViitePohja&) = delete;
  TVakriViitePohja& operator=(const TVakriViitePohja&) = delete;

  // Whether the object last held was freed while held (and nothing was set
  // since): a window tells "it is gone" apart from "nothing chosen".
  bool Poistunut() const { return FPoistunut; }

 protected:
  // Olio is the object as its base class; Osoite the same object as the
  // holder's type, returned as it is.
  void Aseta(TVakriBaseClass* Olio, void* Osoite);
  void Kopioi(const TVakriViitePohja& Toinen) { Aseta(Toinen.FOlio, Toinen.FOsoite); }
  void* Osoite() const { return FOsoite; }

 private:
  friend class TVakriBaseClass;
  void Irrota();
  // The object is being freed.
  void Poistuu();

  TVakriBaseClass* FOlio = nullptr;
  void* FOsoite = nullptr;
  // The holds on one object form a list starting at the object.
  TVakriViitePohja* FEdellinen = nullptr;
  TVakriViitePohja* FSeuraava = nullptr;
  bool FPoistunut = false;
};

// Reads and compares as a T*; assigning a T* takes hold of it.
template <class T>
class TVakriViite : public TVakriViitePohja {
 public:
  TVakriViite() = default;
  // Explicit, so that a hold and a pointer mix in ?: as pointers.
  explicit TVakriViite(T* Olio) { Aseta(Olio, Olio); }
  TVakriViite(const TVakriViite& Toinen) : TVakriViitePohja() { Kopioi(Toinen); }
  TVakriViite& operator=(const TVakriViite& Toinen) {
    if (this != &Toinen) Kopioi(Toinen);
    return *this;
  }
  TVakriViite& operator=(T* Olio) {
    Aseta(Olio, Olio);
    return *this;
  }
  T* get() const { return static_cast<T*>(Osoite()); }
  operator T*() const { return get(); }  // NOLINT
  T* operator->() const { return get(); }
};
