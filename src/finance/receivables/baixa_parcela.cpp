/*
 * Supplies the steps that the settlement windows of a single instalment share, working on two
 * datasets: the instalment and its payment rows. Typed text is first pushed from the focused box
 * into its dataset, and only then can the datasets tell whether something changed. Saving posts
 * the open row and then the instalment, while leaving cancels both and drops their pending
 * changes. The balance and the last payment date are recomputed from the rows and posted to the
 * instalment.
 */
#include "finance/receivables/baixa_parcela.h"

#include "app/registro_telas.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"

#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace zx {

double valor_campo(db::ClientDataSet& ds, const char* campo) {
    db::Field& f = ds.fieldByName(campo);
    return f.isNull() ? 0 : f.asFloat();
}

double valor_agregado(db::ClientDataSet& ds, const char* nome) {
    const db::Value v = ds.aggregateByName(nome).value();
    return v.isNull() ? 0 : v.asDouble();
}

// Empty text gives 0, but unreadable text gives nullopt after the message, so a caller must test
// the result before using it as an amount.
std::optional<double> le_valor_digitado(const QString& texto) {
    const QString t = texto.trimmed();
    const std::optional<double> v = t.isEmpty() ? std::optional<double>(0) : ui::leNumero(t);
    if (!v) {
        mostra_mensagem(QStringLiteral("'%1' não é um valor numérico válido. Verifique...").arg(t));
    }
    return v;
}

// Works on a clone, so the grid's current row does not move. Rows without a valid date are passed
// over.
QDate ultima_data_pagamento(db::ClientDataSet& itens) {
    QDate ultima;
    db::ClientDataSet clone;
    clone.cloneCursor(itens);
    for (clone.first(); !clone.eof(); clone.next()) {
        const QDate d = clone.fieldByName("DATA_PAGAMENTO").asDate();
        if (d.isValid() && (!ultima.isValid() || d > ultima)) {
            ultima = d;
        }
    }
    return ultima;
}

// A net balance of -5.00 is stored as SALDO_LIQUIDO -5.00 and SALDO 0.00. The edit is opened only
// from Browse, so an edit already under way keeps its typed values and is posted together with
// these.
void poe_saldo_titulo(db::ClientDataSet& titulo, db::ClientDataSet& itens, double liquido) {
    if (titulo.state() == db::ClientDataSet::State::Browse) {
        titulo.edit();
    }
    titulo.fieldByName("SALDO_LIQUIDO") = liquido;
    titulo.fieldByName("SALDO") = liquido < 0 ? 0.0 : liquido;
    const QDate ultima = ultima_data_pagamento(itens);
    if (ultima.isValid()) {
        titulo.fieldByName("ULTIMA_DATA_PAGAMENTO") = ultima;
    } else {
        // Without a dated row left, the date of a removed payment must not stay behind.
        titulo.fieldByName("ULTIMA_DATA_PAGAMENTO").clear();
    }
    titulo.post();
}

// The handlers keep the window, the dataset and the button by address, so these must live as long
// as the keys can be pressed.
void define_teclas_baixa(ui::Janela& janela, db::ClientDataSet& titulo, QPushButton* btngravar,
                         std::function<void()> grava) {
    ui::Janela* j = &janela;
    janela.defineTecla(Qt::Key_F2, [j] {
        abre_tela_ou_avisa(QStringLiteral("frmcons_produto_individual"),
                           QStringLiteral("Consulta de Produtos"), j);
        // Put back because the screen just opened may have left its own title in the global.
        titulo_tela_atual = j->windowTitle();
    });
    janela.defineTecla(
        Qt::Key_H,
        [j, &titulo] {
            // The filter is handed over in a global, set just before the screen opens and cleared
            // afterwards so that a later report does not pick it up.
            filtro_relatorio = monta_filtro_historico_registro(titulo);
            abreTela(QStringLiteral("frmcons_historico_sistema"), j);
            filtro_relatorio.clear();
            titulo_tela_atual = j->windowTitle();
        },
        Qt::ControlModifier);
    janela.defineTecla(Qt::Key_F10, [btngravar, grava = std::move(grava)] {
        // The key does not go through the button, so its disabled state has to be tested here.
        if (btngravar->isEnabled()) {
            grava();
        }
    });
}

bool confirma_saida_baixa() {
    return mostra_confirmacao(
        QStringLiteral("O Sistema Detectou que os Dados da Baixa do Título foram Alterados.\r\r"
                       "Desejas Realmente Sair da Tela e Desfazer as Alterações ?"));
}

void liga_grade_cheques_recebidos(db::ClientDataSet& cheques, QTableView* grade) {
    const QString moeda = QStringLiteral(",0.00");
    auto* m = new ui::ModeloGrade(cheques, grade);
    m->defineColunas({{"SEQ", QStringLiteral("Seq"), {}, true},
                      {"CHEQUE_RECEBIDO", QStringLiteral("Número"), {}, true},
                      {"BANCO", QStringLiteral("Banco"), {}, true},
                      {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
                      {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque"), {}, true},
                      {"VENCIMENTO", QStringLiteral("Vencimento"), {}, true},
                      {"VALOR", QStringLiteral("Valor"), moeda, true},
                      {"TITULAR", QStringLiteral("Razão Social / Nome do Títular"), {}, true},
                      {"STATUS", QStringLiteral("Status"), {}, true}});
    ui::ligaGrade(grade, m);
}

void confirma_digitado(QWidget* janela) {
    if (ui::LigacaoCampo* l = ui::ligacaoDe(janela->focusWidget())) {
        l->confirmaPendente();
    }
}

// Not a pure test: it first writes the focused box into its dataset, otherwise a value still being
// typed would go unnoticed. A proposed row in Insert that nobody touched does not count as a
// change.
bool baixa_alterada(QWidget* janela, ui::ModeloGrade& modelo, db::ClientDataSet& itens,
                    db::ClientDataSet& titulo) {
    confirma_digitado(janela);
    const bool digitando =
        (itens.state() == db::ClientDataSet::State::Insert && modelo.linhaNovaAlterada()) ||
        itens.state() == db::ClientDataSet::State::Edit;
    return digitando || itens.changeCount() > 0 || titulo.changeCount() > 0 ||
           titulo.state() != db::ClientDataSet::State::Browse;
}

void posta_baixa_digitada(ui::ModeloGrade& modelo, db::ClientDataSet& itens,
                          db::ClientDataSet& titulo) {
    // The rows go before the instalment, so a refused row aborts while the instalment is still
    // unposted.
    if (itens.state() == db::ClientDataSet::State::Insert && !modelo.linhaNovaAlterada()) {
        itens.cancel();
    } else if (itens.state() != db::ClientDataSet::State::Browse) {
        itens.post();
    }
    if (titulo.state() != db::ClientDataSet::State::Browse) {
        titulo.post();
    }
}

void desfaz_baixa(db::ClientDataSet& itens, db::ClientDataSet& titulo) {
    for (db::ClientDataSet* ds : {&itens, &titulo}) {
        if (ds->state() != db::ClientDataSet::State::Browse) {
            // The open edit is cancelled first; cancelUpdates then removes the changes already
            // posted but not applied.
            ds->cancel();
        }
        ds->cancelUpdates();
    }
}

}  // namespace zx
