/*
 * Lets the user type any number of cheques into a grid over an in-memory dataset and delivers the
 * stored rows as the payment. Typed text enters through the fields' onSetText handlers, which also
 * keep the paired columns in step: bank code with bank name, due date with days. Posting a row
 * runs confere_linha first and then refreshes the total; a refusal cancels the row and throws
 * Abort. A row without a known bank is let through the post and removed a moment later by a queued
 * tira_linha. gravar() discards whatever is still being typed, so it works on stored rows, and
 * delivers them as its last step.
 */
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "pos/dialogos/titular_cheque_frente_caixa.h"

#include <QApplication>
#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace zx {
namespace grade_cheque {

using Estado = db::ClientDataSet::State;

// The "Banco" column's button: a click on it opens the bank lookup.
class BotaoBanco : public QStyledItemDelegate {
public:
    BotaoBanco(QObject* pai, std::function<void(const QModelIndex&)> clicado)
        : QStyledItemDelegate(pai), clicado_(std::move(clicado)) {}

    // A square at the right end of the cell, its side the cell height. QRect::right() is the last
    // pixel inside, hence the + 1: a cell covering x 100 to 199 with height 20 gives 199 - 20 + 1
    // = 180, so the button covers 180 to 199. Both paint and editorEvent use it, which keeps the
    // clickable spot under the drawn one.
    static QRect area(const QRect& celula) {
        return QRect(celula.right() - celula.height() + 1, celula.top(), celula.height(),
                     celula.height());
    }

    // The base class draws the cell first; the button goes over it and would be painted out if the
    // order were reversed.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(p, opcao, indice);
        QStyleOptionButton botao;
        botao.rect = area(opcao.rect);
        botao.text = QStringLiteral("...");
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &botao, p);
    }

    // Acts on the release, not the press, and returns true so the click on the button goes no
    // further. Clicks elsewhere in the cell keep the normal delegate behaviour. The cast to
    // QMouseEvent is valid because the event type is tested before it.
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override {
        if (evento->type() == QEvent::MouseButtonRelease &&
            area(opcao.rect).contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
            clicado_(indice);
            return true;
        }
        return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
    }

private:
    std::function<void(const QModelIndex&)> clicado_;
};

// True while a row is open, new or existing. A first row still being inserted may coexist with an
// empty dataset, so callers test this together with isEmpty().
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// The holder's fields and the cheque columns must both be defined before createDataSet() builds
// the structure from them.
std::unique_ptr<db::ClientDataSet> cria_cheques_grade() {
    auto ds = std::make_unique<db::ClientDataSet>();
    TitularChequeFrenteCaixa::define_campos(*ds);
    define_campos_cheque_digitado(*ds);
    ds->createDataSet();
    return ds;
}

}  // namespace grade_cheque

using namespace grade_cheque;

Tfrmmov_cupom_fiscal_forma_pagamento_cheque::Tfrmmov_cupom_fiscal_forma_pagamento_cheque(
    TrocaPagamento troca, QWidget* pai)
    : DialogoChequeFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cheque"),
                               std::move(troca), pai),
      cheques_(cria_cheques_grade()) {
    dbgcheques = new QTableView(this);
    dbgcheques->setObjectName(QStringLiteral("dbgcheques"));
    modelo_ = new ui::ModeloGrade(*cheques_, dbgcheques);
    modelo_->defineColunas(colunas_cheque_digitado());
    ui::ligaGrade(dbgcheques, modelo_);
    itens_ = new ui::GradeItens(dbgcheques, modelo_);
    // A null BANCO is what marks a row as untouched; tira_linha and tecla_grade apply the same
    // test.
    itens_->linhaIntocada = [this] { return cheques_->fieldByName("BANCO").isNull(); };
    itens_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
        return tecla_grade(tecla, mods);
    };
    itens_->confirmaExclusao = [] {
        return mostra_confirmacao(
            QStringLiteral("Desejas Realmente Excluir o Cheque do Cliente ?"));
    };
    // The bank name is filled from the code and not typed, so the cursor moves on to the column
    // after it. If the name is column 1, a move to 1 ends on 2.
    const int coluna_nome_banco = modelo_->colunaDoCampo("NOME_BANCO");
    itens_->saltoColuna = [coluna_nome_banco](int c) { return c == coluna_nome_banco ? c + 1 : c; };
    itens_->colunasDecimais = {modelo_->colunaDoCampo("VALOR")};
    // Arriving at DIAS from another column offers the amount still missing. Moving up or down
    // inside DIAS does not, since the column stays the same.
    connect(dbgcheques->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& agora, const QModelIndex& antes) {
                if (agora.isValid() && agora.column() != antes.column() &&
                    agora.column() == modelo_->colunaDoCampo("DIAS")) {
                    executa([this] { propoe_valor(); });
                }
            });
    // The clicked cell becomes current before the lookup opens; otherwise the chosen bank would be
    // written to whichever row was current before the click.
    dbgcheques->setItemDelegateForColumn(modelo_->colunaDoCampo("BANCO"),
                                         new BotaoBanco(dbgcheques, [this](const QModelIndex& i) {
                                             executa([this, i] {
                                                 dbgcheques->setCurrentIndex(i);
                                                 consulta_banco_linha();
                                             });
                                         }));
    liga_campos();

    edttotal = campo_numero("edttotal", true);
    auto* cheques = new QVBoxLayout;
    cheques->addWidget(dbgcheques);
    auto* linha_total = new QHBoxLayout;
    linha_total->addStretch();
    linha_total->addWidget(new QLabel(QStringLiteral("Total  R$"), this));
    linha_total->addWidget(edttotal);
    cheques->addLayout(linha_total);
    monta(cheques);
    resize(760, 560);
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::liga_campos() {
    db::ClientDataSet& c = *cheques_;
    // Numbers the row one past the SEQUENCIA aggregate: a null aggregate gives 1, an aggregate of
    // 3 gives 4. SEQ is how tira_linha finds the row again later. The holder's name is only a
    // starting value for TITULAR and can be typed over.
    c.onNewRecord = [this](db::ClientDataSet& ds) {
        const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
        ds.fieldByName("SEQ") = db::Value((seq.isNull() ? 0 : seq.asInteger()) + 1);
        ds.fieldByName("TITULAR") = db::Value(titular->edtnome->text().toUpper());
    };
    c.beforePost = [this](db::ClientDataSet& ds) { confere_linha(ds); };
    c.afterPost = [this](db::ClientDataSet& ds) {
        // A row without a registered bank never stays in the list.
        if (ds.fieldByName("NOME_BANCO").asString().trimmed().isEmpty()) {
            // The removal waits for the event loop, so it runs once this post has finished. Only
            // the number is captured, because another row may be current by then, and passing this
            // as context drops the call if the dialog is gone.
            const int seq = ds.fieldByName("SEQ").asInteger();
            QTimer::singleShot(0, this, [this, seq] { executa([this, seq] { tira_linha(seq); }); });
        }
        mostra_total();
    };
    c.afterDelete = [this](db::ClientDataSet&) { mostra_total(); };
    // The leading zero turns an empty text into 0 and leaves a code unchanged: "341" is read as
    // "0341", which is 341. Text that is no number also gives 0. An unknown bank clears both code
    // and name, and the blank name is what later gets the row removed.
    c.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& t) {
        const int banco = (QStringLiteral("0") + t.trimmed()).toInt();
        const QString nome = banco > 0 ? nome_banco(banco) : QString();
        if (nome.isEmpty()) {
            f.clear();
            cheques_->fieldByName("NOME_BANCO").clear();
        } else {
            f = db::Value(banco);
            cheques_->fieldByName("NOME_BANCO") = db::Value(nome);
        }
    };
    // Kept in capitals, so "ab1" and "AB1" end up as the same text when cheques are compared for
    // duplicates.
    for (const char* nome : {"AGENCIA", "NUMERO_CONTA", "TITULAR"}) {
        c.fieldByName(nome).onSetText = [](db::Field& f, const QString& t) {
            f = db::Value(t.toUpper());
        };
    }
    // Text that is not a whole number, or one too large for an int, leaves the field null instead
    // of storing 0.
    c.fieldByName("NUMERO_CHEQUE").onSetText = [](db::Field& f, const QString& t) {
        bool numero = false;
        const int cheque = t.trimmed().toInt(&numero);
        if (numero) {
            f = db::Value(cheque);
        } else {
            f.clear();
        }
    };
    c.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& t) {
        // A text without a digit is no attempt at a date: emptied without a word.
        if (std::none_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); })) {
            f.clear();
            cheques_->fieldByName("DIAS").clear();
            return;
        }
        vencimento_digitado(
            *cheques_, f, t, emissao(),
            QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
            QStringLiteral(
                "Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
    };
    c.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) {
        dias_digitados(*cheques_, t, emissao());
    };
    // Unreadable text becomes 0, which propoe_valor treats as an amount still to be filled in.
    c.fieldByName("VALOR").onSetText = [](db::Field& f, const QString& t) {
        f = db::Value(arredonda_valor(ui::leNumero(t).value_or(0.0)));
    };
}

// Takes the row out; a new row already started (untouched) is started again after it.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::tira_linha(int seq) {
    db::ClientDataSet& ds = *cheques_;
    // Deleting needs the dataset in Browse. An untouched new row holds nothing worth keeping, so
    // it is cancelled to get there and opened again at the end, leaving the user where they were.
    const bool nova = ds.state() == Estado::Insert && ds.fieldByName("BANCO").isNull();
    if (nova) {
        ds.cancel();
    }
    if (ds.state() == Estado::Browse && ds.locate("SEQ", {db::Value(seq)})) {
        ds.deleteRecord();
    }
    ui::FonteDados::avisaMudanca(ds);
    mostra_total();
    if (nova) {
        itens_->novaLinha();
    }
}

// Gives -1 when no cell is current.
int Tfrmmov_cupom_fiscal_forma_pagamento_cheque::coluna_atual() const {
    return dbgcheques->currentIndex().column();
}

// Opens a row for writing if none is open: a new one when the list is empty, otherwise the current
// one. A row already in edit or insert is used as it is, so what was typed in it is kept.
db::ClientDataSet& Tfrmmov_cupom_fiscal_forma_pagamento_cheque::linha_em_edicao() {
    db::ClientDataSet& ds = *cheques_;
    if (ds.state() == Estado::Browse) {
        ds.isEmpty() ? ds.append() : ds.edit();
    }
    return ds;
}

// The aggregate is null without rows, which counts as 0. The sum is rounded because it is compared
// with the document amount, rounded the same way.
double Tfrmmov_cupom_fiscal_forma_pagamento_cheque::total() const {
    const db::Value v = cheques_->aggregateByName("TOTAL").value();
    return v.isNull() ? 0.0 : arredonda_valor(v.asDouble());
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::mostra_total() {
    edttotal->setText(mostra_valor(total()));
}

QWidget* Tfrmmov_cupom_fiscal_forma_pagamento_cheque::apos_cliente() {
    return dbgcheques;
}

bool Tfrmmov_cupom_fiscal_forma_pagamento_cheque::tecla_propria(int) {
    return false;  // the grid's keys are the grid's own
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::limpa_cheques() {
    ui::FonteDados::esvazia(*cheques_);
    mostra_total();
}

// Returns true when the key has been dealt with here and false to leave it to the grid. A key with
// a modifier is left to the grid.
bool Tfrmmov_cupom_fiscal_forma_pagamento_cheque::tecla_grade(int tecla,
                                                              Qt::KeyboardModifiers mods) {
    if (mods != Qt::NoModifier) {
        return false;
    }
    const int coluna = coluna_atual();
    const int banco = modelo_->colunaDoCampo("BANCO");
    const int agencia = modelo_->colunaDoCampo("AGENCIA");
    db::ClientDataSet& ds = *cheques_;
    if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F3) && coluna == banco) {
        if (tecla == Qt::Key_F3) {
            cadastra_banco();
            return true;
        }
        consulta_banco_linha();
        return true;
    }
    // saltoColuna only pushes forward, from the bank name to the column after it, so going back
    // from the branch to the bank needs its own jump.
    if (tecla == Qt::Key_Left && coluna == agencia) {
        itens_->vaiParaColuna(banco);
        return true;
    }
    // With the cheques reaching the amount, Enter on an empty row is done with the grid.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && coluna == agencia &&
        ds.fieldByName("BANCO").isNull() &&
        total() >= arredonda_valor(troca_.valor_total_documento)) {
        // For a document of 100.00 with cheques of 60.00 and 40.00, Enter ends here on the save
        // button; with only the 60.00 it goes on to the grid.
        btngravar->setFocus();
        return true;
    }
    return false;
}

// The bank of the current row from the bank lookup; a code chosen is read as if typed.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::consulta_banco_linha() {
    db::ClientDataSet& ds = *cheques_;
    // With no rows and none open there is no record to read a name from, so the lookup starts with
    // an empty one.
    const QString nome =
        ds.isEmpty() && !editando(ds) ? QString() : ds.fieldByName("NOME_BANCO").asString();
    const int codigo = consulta_banco(nome);
    if (codigo != 0) {
        // setText runs the BANCO handler, which fills NOME_BANCO as well. Assigning the value
        // directly would leave the name blank, and the row would be taken out after its post.
        linha_em_edicao().fieldByName("BANCO").setText(QString::number(codigo));
    }
}

// Offers what the cheques do not cover yet: for a document of 250.00 with 100.00 typed it puts
// 150.00 in the row. An amount already there is never replaced. Once nothing is missing, the focus
// goes to the save button instead.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::propoe_valor() {
    db::ClientDataSet& ds = *cheques_;
    if (!editando(ds) && ds.isEmpty()) {
        return;
    }
    if (ds.fieldByName("VALOR").asFloat() != 0) {
        return;
    }
    const double resto = arredonda_valor(troca_.valor_total_documento - total());
    if (resto > 0) {
        linha_em_edicao().fieldByName("VALOR") = db::Value(resto);
    } else {
        btngravar->setFocus();
    }
}

// Called from beforePost, so the Abort thrown at the end also stops the post that was under way.
// The row is cancelled first, and the grid and total are refreshed before leaving, as nothing
// after the throw would do it.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::recusa_linha(db::ClientDataSet& ds,
                                                               const QString& mensagem) {
    mostra_mensagem(mensagem);
    ds.cancel();
    ui::FonteDados::avisaMudanca(ds);
    mostra_total();
    throw Abort();
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::confere_linha(db::ClientDataSet& ds) {
    // An unknown bank does not throw, so the post goes through; the cleared name is the mark that
    // afterPost looks for.
    if (nome_banco(ds.fieldByName("BANCO").asInteger()).isEmpty()) {
        ds.fieldByName("NOME_BANCO").clear();
        return;  // stored, then taken out again
    }
    financeiro::confere_cheque_digitado(ds, [this, &ds](const QString& m) { recusa_linha(ds, m); });
    // Reached only when the row passed the check above, since recusa_linha does not return. All
    // four columns have to match: cheques 101 and 102 of one account are both accepted, a second
    // 101 is refused.
    if (financeiro::outra_linha_igual(ds, {"BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE"})) {
        recusa_linha(ds, mensagem_cheque_repetido(ds.fieldByName("BANCO").asInteger(),
                                                  ds.fieldByName("NOME_BANCO").asString(),
                                                  ds.fieldByName("AGENCIA").asString(),
                                                  ds.fieldByName("NUMERO_CONTA").asString(),
                                                  ds.fieldByName("NUMERO_CHEQUE").asString()));
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque::gravar() {
    confere_titular_vendedor();
    db::ClientDataSet& ds = *cheques_;
    // Drops the row still open, typed or untouched, so the empty check and the sum below see
    // stored rows only.
    ds.cancel();
    ui::FonteDados::avisaMudanca(ds);
    mostra_total();
    if (ds.isEmpty()) {
        dbgcheques->setFocus();
        mostra_mensagem(QStringLiteral("Cheques do Cliente não Informado. Verifique..."), true);
    }
    const double soma = total();
    // No single field holds the sum, so there is no widget to pass along.
    confere_saldo(soma, nullptr);
    if (frente_caixa_on_line()) {
        // The clone reads the same rows with a cursor of its own, so the walk does not move the
        // grid's current row. This lookup of cheques already received is made only when the till
        // is on line.
        db::ClientDataSet linha;
        linha.cloneCursor(ds);
        for (linha.first(); !linha.eof(); linha.next()) {
            if (financeiro::cheque_recebido_cadastrado(
                    linha.fieldByName("BANCO").asInteger(), linha.fieldByName("AGENCIA").asString(),
                    linha.fieldByName("NUMERO_CONTA").asString(),
                    linha.fieldByName("NUMERO_CHEQUE").asInteger())) {
                dbgcheques->setFocus();
                mostra_mensagem(
                    mensagem_cheque_repetido(linha.fieldByName("BANCO").asInteger(),
                                             linha.fieldByName("NOME_BANCO").asString(),
                                             linha.fieldByName("AGENCIA").asString(),
                                             linha.fieldByName("NUMERO_CONTA").asString(),
                                             linha.fieldByName("NUMERO_CHEQUE").asString()),
                    true);
            }
        }
    }
    // The rows handed back carry the holder; the grid's rows stay as typed.
    LinhasTroca devolvidas = cheques_;
    for (devolvidas->first(); !devolvidas->eof(); devolvidas->next()) {
        devolvidas->edit();
        titular->preenche(*devolvidas);
        devolvidas->post();
    }
    // Back to the first row, as the loop above left the cursor past the last one.
    devolvidas->first();
    devolve_titular(soma);
    confere_situacao_financeira(soma, false);
    // Delivery comes last, so an exception from any step above leaves the payment without these
    // rows.
    entrega(devolvidas);
}

}  // namespace zx
