/*
 * Takes cheques typed into a grid against the balance in valor_saldo and hands them over on
 * saving. The constructor only sets names and session data; monta then builds the dataset, its
 * events and the widgets, and has to run before the dialog is used. Each stored or deleted row
 * passes through atualizaTotais, which keeps the cheque total and the change up to date. gravar
 * first settles the row still being edited, then calls entrega, fills the shared totals and
 * accepts the dialog.
 */
#include "finance/receivables/dialogo_cheques_baixa.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "sales/repasse_titulos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zx {

namespace {
QString moeda_cheques(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}
}  // namespace

// config has been moved from by the time the body runs, so the body reads config_. The window
// title is set before titulo_tela_atual copies it.
DialogoChequesBaixa::DialogoChequesBaixa(QWidget* pai, ConfiguracaoDialogoCheques config)
    : ui::Janela(pai), cheques_(std::make_shared<db::ClientDataSet>()), config_(std::move(config)) {
    setObjectName(QString::fromLatin1(config_.tela));
    setWindowTitle(config_.titulo);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
}

// The statement must name its parameter C; the first column of the first row is returned. No row
// gives a null string, which a caller testing isEmpty cannot tell from an empty text.
QString DialogoChequesBaixa::texto(const char* sql, int codigo) {
    db::Statement s(dm->Firebird, sql);
    s.param("C") = codigo;
    s.execute();
    return s.next() ? s.field(0).asString() : QString();
}

void DialogoChequesBaixa::monta(std::vector<ui::ColunaGrade> colunas) {
    db::ClientDataSet& c = *cheques_;
    c.addAggregate("TOTAL", "SUM(VALOR)");
    c.addAggregate("SEQUENCIA", "MAX(SEQ)");
    c.createDataSet();
    c.onNewRecord = [this](db::ClientDataSet& ds) {
        // The next number is the highest present plus one: rows 1, 2 and 4 give 5, and an empty
        // list, whose maximum is null, gives 1. Numbers are thus unique among the rows present,
        // which repetido relies on, though that of a deleted last row is used again. It is set
        // before novaLinha runs.
        const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
        ds.fieldByName("SEQ") = (seq.isNull() ? 0 : seq.asInteger()) + 1;
        novaLinha(ds);
    };
    c.beforePost = [this](db::ClientDataSet& ds) { confere(ds); };
    c.afterPost = [this](db::ClientDataSet& ds) {
        // A row that found nothing never stays in the list.
        if (semCadastro(ds)) {
            // The deletion waits for the event loop so that the post which raised this event can
            // finish first. Having the dialog as context, the timer does nothing once the dialog
            // is gone.
            QTimer::singleShot(0, this, [this] {
                db::ClientDataSet& d = *cheques_;
                // Everything is tested again because the user may have started another row, or
                // gravar may have removed this one, before the timer fires. The test is on the row
                // then current.
                if (d.state() == db::ClientDataSet::State::Browse && !d.isEmpty() && semCadastro(d)) {
                    d.deleteRecord();
                    ui::FonteDados::avisaMudanca(d);
                    atualizaTotais();
                }
            });
        }
        atualizaTotais();
    };
    c.afterDelete = [this](db::ClientDataSet&) { atualizaTotais(); };

    auto* corpo = new QVBoxLayout(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QString::fromLatin1(config_.grade));
    modelo_ = new ui::ModeloGrade(c, grade_);
    modelo_->defineColunas(std::move(colunas));
    ui::ligaGrade(grade_, modelo_);
    itens_ = new ui::GradeItens(grade_, modelo_);
    // The dialog opens as wide as its grid's columns, not the grid's stock width.
    grade_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // A row counts as untouched while its campo_inicial is 0; gravar uses the same test to drop
    // such a row.
    itens_->linhaIntocada = [this] { return cheques_->fieldByName(config_.campo_inicial).asInteger() == 0; };
    itens_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
    corpo->addWidget(grade_);
    auto* g = new QGridLayout;
    edttotal_ = edit_nomeado(this, config_.campo_total, true);
    edttotal_cheques_ = edit_nomeado(this, "edttotal_cheques", true);
    edtpercentual_ = edit_nomeado(this, "edtpercentual_desconto");
    edtdesconto_ = edit_nomeado(this, "edtdesconto");
    edttroco_ = edit_nomeado(this, "edttroco", true);
    int linha = 0;
    for (auto [legenda, e] : {std::pair{config_.rotulo_total, edttotal_},
                              std::pair{QStringLiteral("Total dos Cheques ==>"), edttotal_cheques_},
                              std::pair{QStringLiteral("%"), edtpercentual_},
                              std::pair{QStringLiteral("Desconto ==>"), edtdesconto_},
                              std::pair{QStringLiteral("R$ Troco ==>"), edttroco_}}) {
        g->addWidget(new QLabel(legenda, this), linha, 0);
        g->addWidget(e, linha++, 1);
    }
    corpo->addLayout(g);
    connect(edtpercentual_, &QLineEdit::editingFinished, this, [this] { executa([this] { aplicaPercentual(); }); });
    auto* botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const char* nome, const QString& t, std::function<void()> f) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a Qt dialog an auto-default button can be pressed by Enter, which here is needed for
        // moving through the grid and fields.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [f] { executa(f); });
        botoes->addWidget(b);
        return b;
    };
    btngravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { gravar(); });
    botao("btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); });
    botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
    corpo->addLayout(botoes);
    // The shortcut checks the button because its enabled state carries the right to save; without
    // this F10 would get round it.
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            gravar();
        }
    });
    // The empty action takes Ctrl+Delete for the dialog, so the key does nothing.
    defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        recarregaDireitos();
    });
    // The check on showing uses tela_direitos, while recarregaDireitos loads by tela_retorno; the
    // two settings are separate. limpa runs here, so valor_saldo must hold the balance before the
    // dialog is shown.
    verificaAoMostrar(
        [this] {
            return verifica_privilegio_tela(dm->Firebird, QString::fromLatin1(config_.tela_direitos), windowTitle());
        },
        [this] {
            btngravar_->setEnabled(permite_gravar_tela);
            limpa();
        });
}

// The dialog works under the rights of its window, whatever a window it opened loaded.
void DialogoChequesBaixa::recarregaDireitos() {
    titulo_tela_atual = windowTitle();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QString::fromLatin1(config_.tela_retorno));
    btngravar_->setEnabled(permite_gravar_tela);
}

// Enter on a new last row never typed into leaves the grid for "%".
bool DialogoChequesBaixa::teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
    // A true result means the key has been dealt with; combinations with a modifier are left to
    // the grid, and the dialog's own keys come before the Enter rule.
    if (mods != Qt::NoModifier) {
        return false;
    }
    if (teclaPropria(tecla)) {
        return true;
    }
    db::ClientDataSet& ds = *cheques_;
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && ds.state() == db::ClientDataSet::State::Insert &&
        ds.fieldByName(config_.campo_inicial).asInteger() == 0) {
        ds.cancel();
        ui::FonteDados::avisaMudanca(ds);
        edtpercentual_->setFocus();
        return true;
    }
    return false;
}

db::ClientDataSet& DialogoChequesBaixa::linhaEmEdicao() {
    db::ClientDataSet& ds = *cheques_;
    if (ds.state() == db::ClientDataSet::State::Browse) {
        // An empty list gets a new row and otherwise the current one is opened; a row already
        // being inserted or edited is returned as it stands, so its typed values stay.
        ds.isEmpty() ? ds.append() : ds.edit();
    }
    return ds;
}

void DialogoChequesBaixa::limpa() {
    edttotal_->setText(moeda_cheques(valor_saldo));
    edtpercentual_->clear();
    edtdesconto_->clear();
    edttroco_->clear();
    // The pending row is given up first, so that the loop deletes only stored rows.
    cheques_->cancel();
    while (!cheques_->isEmpty()) {
        cheques_->first();
        cheques_->deleteRecord();
    }
    ui::FonteDados::avisaMudanca(*cheques_);
    // Deleting already refreshes the totals through afterDelete; this call covers a list that was
    // empty from the start, where no deletion takes place.
    atualizaTotais();
    grade_->setFocus();
}

void DialogoChequesBaixa::aplicaPercentual() {
    const auto p = ui::leNumero(edtpercentual_->text());
    // The percentage is taken of the balance, not of the cheques: 5 on a balance of 250.00 gives
    // 12.50. When no number can be read the discount is emptied, even one typed by hand.
    edtdesconto_->setText(p ? moeda_cheques(arredonda_valor(*p / 100.0 * valor_saldo)) : QString());
}

double DialogoChequesBaixa::totalCheques() const {
    const db::Value v = cheques_->aggregateByName("TOTAL").value();
    // The sum of no rows is null and counts as zero.
    return v.isNull() ? 0.0 : arredonda_valor(v.asDouble());
}

void DialogoChequesBaixa::atualizaTotais() {
    const double t = totalCheques();
    edttotal_cheques_->setText(moeda_cheques(t));
    // Change appears only when the cheques exceed the balance: 130.00 against 100.00 shows 30.00,
    // while 100.00 or less leaves the field empty. Both sides are compared rounded, so a stray
    // fraction of a cent does not count as change.
    edttroco_->setText(t > arredonda_valor(valor_saldo) ? moeda_cheques(t - valor_saldo) : QString());
}

// Never returns to its caller. Raised from a check in beforePost, the Abort also keeps the row
// from being stored; the row is cancelled before the throw so the grid does not stay on it.
void DialogoChequesBaixa::recusaLinha(db::ClientDataSet& ds, const QString& mensagem) {
    mostra_mensagem(mensagem);
    ds.cancel();
    ui::FonteDados::avisaMudanca(ds);
    throw Abort();
}

bool DialogoChequesBaixa::repetido(db::ClientDataSet& ds, const std::function<bool(db::ClientDataSet&)>& igual) {
    db::ClientDataSet outro;
    // The clone walks the same rows with a cursor of its own, so the row being edited in ds keeps
    // its place and state. Its own stored copy is passed over by SEQ, otherwise an edited row
    // would be reported as repeating itself.
    outro.cloneCursor(ds);
    for (outro.first(); !outro.eof(); outro.next()) {
        if (outro.fieldByName("SEQ").asInteger() != ds.fieldByName("SEQ").asInteger() && igual(outro)) {
            return true;
        }
    }
    return false;
}

void DialogoChequesBaixa::gravar() {
    // F10 may come straight from "%": the discount it gives counts as when the field is left.
    if (focusWidget() == edtpercentual_) {
        aplicaPercentual();
    }
    db::ClientDataSet& ds = *cheques_;
    // A row typed to its last cell with Tab is still being edited: it is stored with the row's
    // checks, as Return stores it (a refusal says why and stops here); a row never typed into
    // is dropped.
    if (ds.state() == db::ClientDataSet::State::Insert && itens_->linhaIntocada()) {
        ds.cancel();
    } else if (ds.state() != db::ClientDataSet::State::Browse) {
        // Posting runs confere through beforePost, and an Abort from there leaves this method
        // before anything is handed over.
        ds.post();
        // A stored row that found nothing goes now, not after this save.
        if (ds.state() == db::ClientDataSet::State::Browse && !ds.isEmpty() && semCadastro(ds)) {
            // The timer set by afterPost would come too late, since entrega below would already
            // have seen the row. When it does fire, its own tests find nothing left to remove.
            ds.deleteRecord();
        }
    }
    ui::FonteDados::avisaMudanca(ds);
    atualizaTotais();
    // Tested only now because the steps above may have dropped the only row.
    if (cheques_->isEmpty()) {
        grade_->setFocus();
        mostra_mensagem(mensagemVazia());
        return;
    }
    entrega();
    total_baixa = totalCheques();
    valor_desconto_item = arredonda_valor(ui::leNumero(edtdesconto_->text()).value_or(0.0));
    // The document is covered by cheques and discount together: 95.00 in cheques with 5.00 off
    // gives 100.00, while total_baixa keeps the 95.00. These shared values are filled before
    // accept, so they are ready when the dialog closes.
    valor_total_documento = arredonda_valor(total_baixa + valor_desconto_item);
    accept();
}

}  // namespace zx
