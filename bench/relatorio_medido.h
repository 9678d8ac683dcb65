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

#include <functional>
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

}  // namespace bench
