// What every benchmark prints: median, minimum and maximum of its runs, and the command that
// gives the figures again.
#pragma once

#include "common/fuso_horario.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Resumo {
    double mediana = 0, minimo = 0, maximo = 0;
};

inline Resumo Resume(std::vector<double> v) {
    Resumo r;
    if (v.empty())
        return r;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    r.mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    r.minimo = v.front();
    r.maximo = v.back();
    return r;
}

// "median 1.234 (min 1.200, max 1.300; 5 runs)" with the given format for each figure.
inline std::string Texto(const std::vector<double>& v, const char* formato = "%.3f") {
    const Resumo r = Resume(v);
    char a[64], b[64], c[64], s[256];
    std::snprintf(a, sizeof a, formato, r.mediana);
    std::snprintf(b, sizeof b, formato, r.minimo);
    std::snprintf(c, sizeof c, formato, r.maximo);
    std::snprintf(s, sizeof s, "median %s (min %s, max %s; %zu runs)", a, b, c, v.size());
    return s;
}

// Processor time of the whole process, in seconds: on a shared machine the wall clock mostly
// measures the other programs.
inline double CpuProcesso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Processor time of the calling thread, in seconds.
inline double CpuThread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

inline double Parede() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

inline void Reproduz(int argc, char** argv) {
    // Timed as the program runs: the time zone read once.
    zx::fixa_fuso_horario();
    std::string s;
    for (int i = 0; i < argc; ++i)
        s += (i ? " " : "") + std::string(argv[i]);
    std::printf("reproduce: %s\n", s.c_str());
}

// Runs `passo` the given number of times and prints its milliseconds of processor time against
// the target, with the wall time's median beside them.
template <class Passo>
void MedeMs(const char* rotulo, double alvo, int rodadas, Passo&& passo) {
    std::vector<double> cpu, parede;
    for (int i = 0; i < rodadas; ++i) {
        const double c0 = CpuProcesso(), p0 = Parede();
        passo();
        cpu.push_back((CpuProcesso() - c0) * 1000);
        parede.push_back((Parede() - p0) * 1000);
    }
    std::printf("%-24s ms: %s (alvo %.0f); parede: mediana %.1f\n", rotulo,
                Texto(cpu, "%.1f").c_str(), alvo, Resume(parede).mediana);
}

}  // namespace bench
