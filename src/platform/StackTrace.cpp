#include "platform/StackTrace.h"

#include <cxxabi.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr int kMostFrames = 64;

struct TSymbol {
  uintptr_t Start = 0;
  uintptr_t Size = 0;
  uint32_t Name = 0;
};

// The functions of one file by their address in the file; the names stay
// in the mapped file.
struct TModuleSymbols {
  const char* Names = nullptr;
  size_t NamesSize = 0;
  std::vector<TSymbol> Symbols;

  const char* NameAt(uintptr_t Address, uintptr_t& Offset) const {
    auto it = std::upper_bound(Symbols.begin(), Symbols.end(), Address,
                               [](uintptr_t a, const TSymbol& s) { return a < s.Start; });
    if (it == Symbols.begin()) return nullptr;
    --it;
    if (it->Size > 0 && Address >= it->Start + it->Size) return nullptr;
    Offset = Address - it->Start;
    return Names + it->Name;
  }
};

// Reads the symbol table of a mapped ELF file (the full one when the file
// has it, else the dynamic symbols). False for a file that is no 64-bit
// ELF file or whose tables do not fit inside it.
bool ParseModuleSymbols(const uchar* data, uint64_t size, TModuleSymbols& M) {
  Elf64_Ehdr eh;
  std::memcpy(&eh, data, sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shoff == 0 || eh.e_shoff > size ||
      eh.e_shnum > (size - eh.e_shoff) / sizeof(Elf64_Shdr))
    return false;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), data + eh.e_shoff, eh.e_shnum * sizeof(Elf64_Shdr));
  const Elf64_Shdr* table = nullptr;
  for (uint32_t type : {uint32_t(SHT_SYMTAB), uint32_t(SHT_DYNSYM)}) {
    for (const Elf64_Shdr& s : sections)
      if (s.sh_type == type) table = &s;
    if (table) break;
  }
  if (!table || table->sh_link >= sections.size()) return false;
  const Elf64_Shdr& names = sections[table->sh_link];
  auto inside = [size](const Elf64_Shdr& s) { return s.sh_offset <= size && s.sh_size <= size - s.sh_offset; };
  if (!inside(*table) || !inside(names)) return false;
  M.Names = reinterpret_cast<const char*>(data + names.sh_offset);
  M.NamesSize = names.sh_size;
  const size_t count = table->sh_size / sizeof(Elf64_Sym);
  M.Symbols.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Elf64_Sym sym;
    std::memcpy(&sym, data + table->sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
    const int type = ELF64_ST_TYPE(sym.st_info);
    if ((type != STT_FUNC && type != STT_GNU_IFUNC) || sym.st_shndx == SHN_UNDEF || sym.st_value == 0) continue;
    // The name must end inside the table.
    if (sym.st_name >= M.NamesSize || !std::memchr(M.Names + sym.st_name, 0, M.NamesSize - sym.st_name)) continue;
    M.Symbols.push_back({static_cast<uintptr_t>(sym.st_value), static_cast<uintptr_t>(sym.st_size), sym.st_name});
  }
  std::sort(M.Symbols.begin(), M.Symbols.end(),
            [](const TSymbol& a, const TSymbol& b) { return a.Start < b.Start; });
  return true;
}

// The file is mapped, not read: the names are pages of the file, read when
// a report uses them.
void ReadModuleSymbols(const QString& Path, TModuleSymbols& M) {
  const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  const bool big = ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) >= sizeof(Elf64_Ehdr);
  void* mapped = big ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (mapped == MAP_FAILED) return;
  if (!ParseModuleSymbols(static_cast<const uchar*>(mapped), static_cast<uint64_t>(st.st_size), M)) {
    ::munmap(mapped, static_cast<size_t>(st.st_size));
    M = TModuleSymbols();
  }
}

// The modules' tables, each read when a report first needs it and kept for
// the later ones (every logged error asks for its stack). Never freed: a
// report may be made while the program ends.
class TSymbolCache {
 public:
  const TModuleSymbols& Module(const QString& Path) {
    std::lock_guard<std::mutex> hold(FMutex);
    auto it = FModules.find(Path);
    if (it == FModules.end()) {
      it = FModules.try_emplace(Path).first;
      ReadModuleSymbols(Path, it->second);
    }
    return it->second;
  }

 private:
  std::mutex FMutex;
  std::map<QString, TModuleSymbols> FModules;
};

TSymbolCache& SymbolCache() {
  static auto* cache = new TSymbolCache;
  return *cache;
}

// The loaded module that holds an address, and its load bias.
struct TModuleOf {
  uintptr_t Address = 0;
  bool Found = false;
  QString Path;
  uintptr_t Bias = 0;
};

int FindModule(dl_phdr_info* info, size_t, void* data) {
  auto* m = static_cast<TModuleOf*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& p = info->dlpi_phdr[i];
    if (p.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + p.p_vaddr;
    if (m->Address >= start && m->Address < start + p.p_memsz) {
      m->Found = true;
      m->Bias = info->dlpi_addr;
      // The program itself has no name in the list.
      m->Path = info->dlpi_name && *info->dlpi_name ? QFile::decodeName(info->dlpi_name)
                                                    : QStringLiteral("/proc/self/exe");
      return 1;
    }
  }
  return 0;
}

QString ModuleName(const QString& Path) {
  if (Path == QLatin1String("/proc/self/exe")) return QFileInfo(QFileInfo(Path).symLinkTarget()).fileName();
  return QFileInfo(Path).fileName();
}

}  // namespace

QString DemangledName(const char* Name) {
  if (!Name || !*Name) return QString();
  int status = 0;
  char* plain = abi::__cxa_demangle(Name, nullptr, nullptr, &status);
  QString text = status == 0 && plain ? QString::fromUtf8(plain) : QString::fromUtf8(Name);
  std::free(plain);
  return text;
}

__attribute__((noinline)) std::shared_ptr<const TStackTrace> CaptureStackTrace(int Skip) {
  void* frames[kMostFrames];
  const int count = ::backtrace(frames, kMostFrames);
  auto trace = std::make_shared<TStackTrace>();
  // Our caller's frame by its return address: a sanitizer's wrapper of
  // backtrace adds a frame of its own before ours.
  int own = 0;
  const void* caller = __builtin_return_address(0);
  for (int i = 0; i < count; ++i)
    if (frames[i] == caller) {
      own = i - 1;
      break;
    }
  const int first = std::max(0, own + 1 + Skip);
  for (int i = first; i < count; ++i) trace->Frames.push_back(frames[i]);
  return trace;
}

QString StackTraceText(const TStackTrace& Trace) {
  QString text;
  for (void* frame : Trace.Frames) {
    const auto address = reinterpret_cast<uintptr_t>(frame);
    // A return address: the call itself lies just before it, and may be
    // the last instruction of its function.
    TModuleOf m;
    m.Address = address > 0 ? address - 1 : 0;
    dl_iterate_phdr(FindModule, &m);
    QString line = QStringLiteral("0x%1").arg(static_cast<qulonglong>(address), 16, 16, QLatin1Char('0'));
    if (!m.Found) {
      text += line + QLatin1Char('\n');
      continue;
    }
    line += QLatin1Char(' ') + ModuleName(m.Path);
    uintptr_t offset = 0;
    const char* name = SymbolCache().Module(m.Path).NameAt(m.Address - m.Bias, offset);
    if (name)
      line += QStringLiteral("  %1 + 0x%2").arg(DemangledName(name)).arg(static_cast<qulonglong>(offset + 1), 0, 16);
    else
      line += QStringLiteral(" + 0x%1").arg(static_cast<qulonglong>(address - m.Bias), 0, 16);
    text += line + QLatin1Char('\n');
  }
  return text;
}
