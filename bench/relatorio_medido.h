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
