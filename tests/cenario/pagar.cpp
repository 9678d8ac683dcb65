#include "cenario/pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test::cenario {

Passo passoPagar(std::mt19937& sorte) {
    const int centavos = std::uniform_int_distribution<int>(100, kMaiorPagamentoCentavos)(sorte);
    const QString valor = QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return repete(QStringLiteral("payment"), sorte, [&] {
        Tentativa t;
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
        if (!j) {
            t.falha = QStringLiteral("the payables desk did not open");
            return t;
        }
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
        const int titulos = grade->model()->rowCount();
        if (titulos == 0) {
            t.falha = QStringLiteral("no payable left to pay");
            return t;
        }
        d.foca(QStringLiteral("dbcontas_pagar"));
        grade->setCurrentIndex(grade->model()->index(std::uniform_int_distribution<int>(0, titulos - 1)(sorte), 0));
        escolheOpcaoPagar(d, Qt::Key_2);
        mensagens();
        baixa_gravada = false;
        comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_3); },
                   {preencheBaixaDinheiro(valor, {}, relogio().date().toString(QStringLiteral("ddMMyyyy")))});
        t.vistas = mensagens();
        if (baixa_gravada) {
            t.documento = QStringLiteral("pagamento %1").arg(centavos);
        }
        return t;
    });
}

}  // namespace zx::test::cenario
