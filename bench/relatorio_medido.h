#pragma once
// A report window filtered ten times: the first five printed to the PDF file set in
// zx::forms::impressora_relatorios, the second five leaving the destination dialog (the reading
// alone, apart from the printing).
#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// "Filtrar" sent to the preview five times: the wall time until its first page shows, and the rows
// the window read for it.
struct PrimeiraPagina {
    std::vector<double> tempos;
    int linhas = 0;
};

inline PrimeiraPagina mede_primeira_pagina(const QString& tela, const std::function<void(zx::test::Driver&)>& filtros) {
    PrimeiraPagina m;
    for (int run = 0; run < 5; ++run) {
        auto j = zx::criaTela(tela);
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        filtros(d);
        double inicio = 0;
        zx::test::comJanelas(
            [&] {
                inicio = Parede();
                d.clica(QStringLiteral("btnfiltrar"));
            },
            {[](zx::test::Driver& destino) {
                 destino.clica(QStringLiteral("rbVideo"));
                 destino.clica(QStringLiteral("btnok"));
             },
             [&](zx::test::Driver&) { m.tempos.push_back(Parede() - inicio); }});
        auto* r = static_cast<zx::forms::JanelaRelatorio*>(j.get());
        m.linhas = r->declaracao().caminho == zx::forms::Caminho::C ? r->query1().recordCount()
                                                                     : r->tbtemp().recordCount();
        j->reject();
    }
    return m;
}

struct RelatorioMedido {
    std::vector<double> parede, cpu, leitura;
    bool impresso = true;  // every printed run left a file
};

inline RelatorioMedido mede_relatorio(const QString& tela, const std::function<void(zx::test::Driver&)>& filtros) {
    RelatorioMedido m;
    for (int run = 0; run < 10; ++run) {
        const bool imprime = run < 5;
        QFile::remove(zx::forms::impressora_relatorios.outputFile);
        auto j = zx::criaTela(tela);
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        filtros(d);
        const double p = Parede();
        const double c = CpuProcesso();
        zx::test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                         {[imprime](zx::test::Driver& destino) {
                             if (imprime) {
                                 destino.clica(QStringLiteral("rbImpressora"));
                                 destino.clica(QStringLiteral("btnok"));
                             }
                         }});
        if (imprime) {
            m.parede.push_back(Parede() - p);
            m.cpu.push_back(CpuProcesso() - c);
            m.impresso = m.impresso && QFile(zx::forms::impressora_relatorios.outputFile).size() > 0;
        } else {
            m.leitura.push_back(Parede() - p);
        }
        j->reject();
    }
    return m;
}

// The four lines of a report-only window's measures: to PDF (wall and process, target 5 s), the
// reading alone and the first preview page (target 1 s), each after `assunto` ("Customer list by
// city of 100000 customers").
inline void relata_relatorio(const std::string& assunto, const RelatorioMedido& m,
                             const std::vector<double>& primeira_pagina) {
    std::printf("%s to PDF, wall (s): %s (target 5)\n", assunto.c_str(), Texto(m.parede, "%.2f").c_str());
    std::printf("%s to PDF, process (s): %s\n", assunto.c_str(), Texto(m.cpu, "%.2f").c_str());
    std::printf("%s, reading only (destination left), wall (s): %s\n", assunto.c_str(),
                Texto(m.leitura, "%.2f").c_str());
    std::printf("%s, until the preview shows, wall (s): %s (target 1)\n", assunto.c_str(),
                Texto(primeira_pagina, "%.2f").c_str());
}

}  // namespace bench
