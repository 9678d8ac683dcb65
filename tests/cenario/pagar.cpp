#include "cenario/pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <functional>

namespace zx::test::cenario {

namespace {

QString reais(int centavos) {
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// The desk open on the pending titles, one of them marked, and `paga` run from the popup; the
// document named when the run saved.
Tentativa pagaNaMesa(std::mt19937& sorte, Qt::Key opcao, const std::function<void(Driver&)>& dialogo,
                     const QString& documento) {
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
    comJanelas([&] { escolheOpcaoPagar(d, opcao); }, {dialogo});
    t.vistas = mensagens();
    if (baixa_gravada) {
        t.documento = documento;
    }
    return t;
}

int cheques_emitidos = 0;

}  // namespace

Passo passoPagar(int indice, std::mt19937& sorte) {
    const int centavos = std::uniform_int_distribution<int>(100, kMaiorPagamentoCentavos)(sorte);
    if (indice % 2 == 0) {
        return repete(QStringLiteral("payment"), sorte, [&] {
            return pagaNaMesa(sorte, Qt::Key_3,
                              preencheBaixaDinheiro(reais(centavos), {}, relogio().date().toString(QStringLiteral("ddMMyyyy"))),
                              QStringLiteral("pagamento %1").arg(centavos));
        });
    }
    // A company cheque on the bank account, due in ten days, numbered apart from every other
    // workstation's.
    const int cheque = static_cast<int>(QCoreApplication::applicationPid() % 1000000) * 100 + ++cheques_emitidos;
    return repete(QStringLiteral("cheque payment"), sorte, [&] {
        return pagaNaMesa(sorte, Qt::Key_4,
                          [&](Driver& p) {
                              digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                               {{"CONTA", QString::number(kContaCheque)},
                                                {"NUMERO_CHEQUE", QString::number(cheque)},
                                                {"DIAS", QString::number(kDiasCheque)},
                                                {"VALOR", reais(centavos)}});
                              p.clica(QStringLiteral("btngravar"));
                          },
                          QStringLiteral("cheque %1").arg(centavos));
    });
}

}  // namespace zx::test::cenario
