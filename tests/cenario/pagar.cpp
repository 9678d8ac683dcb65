#include "cenario/pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "support/consultas.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
    // The duplicates entered by hand: the purchasing clerk's instalments of the same supplier,
    // often worth less than a payment (the rest would go back as change), are checked against
    // their own invoices.
    const auto* modelo = dynamic_cast<const ui::ModeloGrade*>(grade->model());
    std::vector<int> titulos;
    for (int i = 0; i < grade->model()->rowCount(); ++i) {
        if (!modelo || modelo->valor(i, "DOCUMENTO").asString() == QLatin1String("DP")) {
            titulos.push_back(i);
        }
    }
    if (titulos.empty()) {
        t.falha = QStringLiteral("no payable left to pay");
        return t;
    }
    d.foca(QStringLiteral("dbcontas_pagar"));
    const int linha = titulos[std::uniform_int_distribution<std::size_t>(0, titulos.size() - 1)(sorte)];
    grade->setCurrentIndex(grade->model()->index(linha, 0));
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

// A customer's cheque from the safe passed on to the supplier: one still pending, as the clerk
// finds it in the safe's list, typed by its bank, agency, account and number. Another clerk may
// take the same cheque first: the system tells it is no longer pending, and another is chosen.
Passo passoRepasse(std::mt19937& sorte) {
    Passo r;
    for (int i = 0; i < kTentativas; ++i) {
        const QStringList pendentes = linhas_consulta(
            dm->Firebird, QStringLiteral("SELECT NUMERO_CHEQUE, CAST(ROUND(VALOR * 100, 0) AS BIGINT) FROM "
                                         "MOV_CHEQUE_RECEBIDO WHERE EMPRESA = 1 AND STATUS = 'Pendente' AND "
                                         "NUMERO_CHEQUE >= %1 ORDER BY NUMERO_CHEQUE")
                              .arg(kPrimeiroChequeCliente));
        if (pendentes.isEmpty()) {
            r.documento = QStringLiteral("repasse 0");  // the safe is empty: nothing to pass on
            return r;
        }
        const QStringList cheque =
            pendentes[std::uniform_int_distribution<int>(0, static_cast<int>(pendentes.size()) - 1)(sorte)].split(u'|');
        bool digitado = false;
        const Tentativa t = pagaNaMesa(sorte, Qt::Key_5,
                                       [&](Driver& p) {
                                           digitado = digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                                       {{"BANCO", QStringLiteral("1")},
                                                                        {"AGENCIA", QStringLiteral("0001")},
                                                                        {"NUMERO_CONTA", QStringLiteral("123")},
                                                                        {"NUMERO_CHEQUE", cheque.value(0)}});
                                           if (digitado && messages().shown.empty()) {
                                               p.clica(QStringLiteral("btngravar"));
                                           } else {
                                               qobject_cast<QDialog*>(p.janela())->reject();
                                           }
                                       },
                                       QStringLiteral("repasse ") + cheque.value(1));
        if (!t.falha.isEmpty()) {
            r.falhas << t.falha;
            return r;
        }
        if (conflito(t.vistas) || t.vistas.join(u' ').contains(QStringLiteral("encontra-se com o Status"))) {
            ++r.conflitos;
            relataConflito(QStringLiteral("cheque passed on"), t.vistas);
            aguardaMomento(sorte);
            continue;
        }
        if (t.documento.isEmpty()) {
            r.falhas << QStringLiteral("cheque passed on not saved: ") + t.vistas.join(QStringLiteral(" / "));
        }
        r.documento = t.documento;
        return r;
    }
    r.falhas << QStringLiteral("cheque passed on: still in conflict after %1 attempts").arg(kTentativas);
    return r;
}

Passo passoPagar(int indice, std::mt19937& sorte) {
    const int centavos = std::uniform_int_distribution<int>(100, kMaiorPagamentoCentavos)(sorte);
    if (indice % 3 == 2) {
        return passoRepasse(sorte);
    }
    if (indice % 3 == 0) {
        return repete(QStringLiteral("payment"), sorte, [&] {
            // At most what the dialog says the title owes: more would come back as change, and
            // the desk stores only what it pays. A row it owes nothing on (a cheque's) pays
            // nothing either way.
            QString documento;
            return pagaNaMesa(
                sorte, Qt::Key_3,
                [&](Driver& p) {
                    const qint64 devido =
                        std::llround(ui::leNumero(p.texto(QStringLiteral("edttotal_receber"))).value_or(0) * 100);
                    const int pago = devido > 0 ? static_cast<int>(std::min<qint64>(centavos, devido)) : centavos;
                    documento = QStringLiteral("pagamento %1").arg(pago);
                    preencheBaixaDinheiro(reais(pago), {}, relogio().date().toString(QStringLiteral("ddMMyyyy")))(p);
                },
                documento);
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
