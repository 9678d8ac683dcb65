/*
 * Collects how a document's total is covered by cash, cheques and instalments, one tab for each.
 * Cheques and instalments live in two in-memory tables edited through grids: field setters
 * interpret what is typed, `beforePost` checks the row, and `afterPost` refreshes the totals.
 * `abre` copies the document's globals on showing, then either sends a document that already has
 * titles to the due-dates screen or resets the form with `limpa`. The flag `gravado` decides
 * whether the window may close: while it is false, `reject` and `closeEvent` must first get leave
 * from `fechamentoPermitido`.
 */
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/condicao_pagamento_janela.h"
#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::condicao_pagamento {

namespace {

using Tipo = db::ColumnInfo::Type;

// Auto-default is off because a `QDialog` would otherwise press such a button on Enter, a key that
// here confirms a field and moves on.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Codes are read with a leading "0": a blank field is code 0, unknown.
int codigo(const QLineEdit* e) {
    // Text that is no number also gives 0, since `toInt` returns 0 on failure: "12" becomes 12 and
    // "12a" becomes 0.
    return (QStringLiteral("0") + e->text().trimmed()).toInt();
}

// The sum is null when there is nothing to add up, and callers need a plain 0 to calculate with.
// Both row tables must carry an aggregate named "TOTAL".
double total(db::ClientDataSet& ds) {
    const db::Value v = ds.aggregateByName("TOTAL").value();
    return v.isNull() ? 0 : v.asDouble();
}

}  // namespace

// The tables are set up before the widgets because `montaTela` builds its grid models on them.
// Reading the document waits for `abre`, on showing, since that step may open another screen and
// close this one.
Janela::Janela(QWidget* pai) : ui::Janela(pai) {
    setObjectName(QString::fromLatin1(kTela));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    tela_cheque_recebido =
        busca_codigo_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));
    montaTabelas();
    montaTela();
    verificaAoMostrar({}, [this] { abre(); });
}

// Hiding here, while the members still exist, lets the focus changes it causes reach handlers
// whose tables and fields are still alive.
Janela::~Janela() {
    hide();
}

// Assigning to a field stores the value directly, while `setText` goes through its `onSetText`
// hook; the hooks themselves assign to their field and rely on that difference. Checks on a single
// cell belong in the setters, those on the whole row in `beforePost`.
void Janela::montaTabelas() {
    campo_lista_memoria(tbtemp_crediario, "PARCELA", Tipo::Integer);
    campo_lista_memoria(tbtemp_crediario, "EMISSAO", Tipo::Date);
    campo_lista_memoria(tbtemp_crediario, "VENCIMENTO", Tipo::Date);
    campo_lista_memoria(tbtemp_crediario, "DIAS", Tipo::Integer);
    campo_lista_memoria(tbtemp_crediario, "VALOR", Tipo::Float);
    tbtemp_crediario.addAggregate("SEQ", "MAX(PARCELA)");
    tbtemp_crediario.addAggregate("TOTAL", "SUM(VALOR)");
    tbtemp_crediario.createDataSet();
    tbtemp_crediario.onNewRecord = [this](db::ClientDataSet& ds) {
        // The maximum is null in an empty table, so numbering starts at 1. It follows the highest
        // number and not the row count: after deleting 2 from 1, 2, 3 the next row is 4.
        const db::Value seq = ds.aggregateByName("SEQ").value();
        ds.fieldByName("PARCELA") = (seq.isNull() ? 0 : seq.asInteger()) + 1;
        // Read when the row is added and not when the hook is attached, so it carries the date
        // that `abre` has set by then.
        ds.fieldByName("EMISSAO") = emissao_;
        ds.fieldByName("VALOR") = 0.0;
    };
    tbtemp_crediario.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& t) {
        vencimentoDigitado(
            tbtemp_crediario, f, t,
            QStringLiteral("Data do Vencimento do Título não informado ou inválido. Verifique..."),
            QStringLiteral("Data de Vencimento não pode ser menor que data de Emissão. Verifique"));
    };
    tbtemp_crediario.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) {
        diasDigitados(tbtemp_crediario, t);
    };
    tbtemp_crediario.fieldByName("VALOR").onSetText = grava_valor_celula;
    tbtemp_crediario.beforePost = [this](db::ClientDataSet& ds) { confereParcela(ds); };

    define_campos_cheque_digitado(tbtemp_cheque_recebido);
    tbtemp_cheque_recebido.createDataSet();
    tbtemp_cheque_recebido.onNewRecord = [this](db::ClientDataSet& ds) {
        const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
        ds.fieldByName("SEQ") = (seq.isNull() ? 0 : seq.asInteger()) + 1;
        // Suggests the customer as the holder, which is why `leCliente` has to run before the
        // first row is added.
        ds.fieldByName("TITULAR") = cliente_.nome;
        ds.fieldByName("VALOR") = 0.0;
    };
    tbtemp_cheque_recebido.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& t) {
        // The name is looked up with the code. An unregistered bank leaves it empty, and that
        // empty name later marks the row for removal.
        f = (QStringLiteral("0") + t.trimmed()).toInt();
        tbtemp_cheque_recebido.fieldByName("NOME_BANCO") = nomeBanco(f.asInteger());
    };
    for (const char* nome : {"AGENCIA", "NUMERO_CONTA", "TITULAR"}) {
        tbtemp_cheque_recebido.fieldByName(nome).onSetText = [](db::Field& f, const QString& t) {
            f = t.toUpper();
        };
    }
    tbtemp_cheque_recebido.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f,
                                                                        const QString& t) {
        vencimentoDigitado(
            tbtemp_cheque_recebido, f, t,
            QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
            QStringLiteral(
                "Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
    };
    tbtemp_cheque_recebido.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) {
        diasDigitados(tbtemp_cheque_recebido, t);
    };
    tbtemp_cheque_recebido.fieldByName("VALOR").onSetText = grava_valor_celula;
    tbtemp_cheque_recebido.beforePost = [this](db::ClientDataSet& ds) { confereCheque(ds); };
    tbtemp_cheque_recebido.afterPost = [this](db::ClientDataSet& ds) {
        // A row without a registered bank never stays in the grid.
        if (ds.fieldByName("NOME_BANCO").asString().trimmed().isEmpty()) {
            // Removal waits for the event loop because this hook runs inside the post of the same
            // row. By then the user may have moved on or started an edit, so the state, the row's
            // presence and the empty name are tested again on the current row.
            QTimer::singleShot(0, this, [this] {
                db::ClientDataSet& c = tbtemp_cheque_recebido;
                if (c.state() == db::ClientDataSet::State::Browse && !c.isEmpty() &&
                    c.fieldByName("NOME_BANCO").asString().trimmed().isEmpty()) {
                    c.deleteRecord();
                    ui::FonteDados::avisaMudanca(c);
                    atualizaTotais();
                }
            });
        }
        atualizaTotais();
    };
    tbtemp_crediario.afterPost = [this](db::ClientDataSet&) { atualizaTotais(); };
}

// The tabs must stay in the order cash, cheques, instalments: F9, F10 and F11, `focaAba` and
// `limpa` all address them by the indexes 0, 1 and 2.
void Janela::montaTela() {
    auto* corpo = new QVBoxLayout(this);
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("pgcondicao_pagamento"));
    corpo->addWidget(abas_);

    const financeiro::AbaDinheiro dinheiro =
        financeiro::monta_aba_dinheiro(abas_, "tsdinheiro", QStringLiteral("F9 - Pagamento em Dinheiro "),
                                       [this] { teclaConsulta(false); });
    edtconta_dinheiro_ = dinheiro.conta;
    edtdescricao_conta_dinheiro_ = dinheiro.descricao;
    edtvalor_dinheiro_ = dinheiro.valor;

    auto* cheque = new QWidget(abas_);
    cheque->setObjectName(QStringLiteral("tscheque"));
    auto* gc = new QGridLayout(cheque);
    dbcheque_recebido_ = new QTableView(cheque);
    dbcheque_recebido_->setObjectName(QStringLiteral("dbcheque_recebido"));
    modelo_cheque_ = new ui::ModeloGrade(tbtemp_cheque_recebido, dbcheque_recebido_);
    modelo_cheque_->defineColunas(colunas_cheque_digitado());
    ui::ligaGrade(dbcheque_recebido_, modelo_cheque_);
    grade_cheque_ = new ui::GradeItens(dbcheque_recebido_, modelo_cheque_);
    // Moving into column 1 lands on column 2, and other columns are left as they are. This index
    // and the 7 below follow the order given by `colunas_cheque_digitado`, so a change of columns
    // there must be carried over here.
    grade_cheque_->saltoColuna = [](int c) { return c == 1 ? 2 : c; };
    grade_cheque_->colunasDecimais = {7};
    // The bank code tells whether a cheque row was started, because a new row already has its
    // number, holder and a value of 0 filled in.
    grade_cheque_->linhaIntocada = [this] {
        return tbtemp_cheque_recebido.fieldByName("BANCO").asInteger() == 0;
    };
    grade_cheque_->confirmaExclusao = [] {
        return mostra_confirmacao(
            QStringLiteral("Desejas Realmente Excluir o Cheque do Cliente ?"));
    };
    gc->addWidget(dbcheque_recebido_, 0, 0, 1, 4);
    edtconta_cheque_ = edit_nomeado(cheque, "edtconta_cheque");
    edtdescricao_conta_cheque_ = edit_nomeado(cheque, "edtdescricao_conta_cheque", true);
    edttotal_cheque_ = edit_nomeado(cheque, "edttotal_cheque", true);
    edtsaldo_disponivel_cheque_ = edit_nomeado(cheque, "edtsaldo_disponivel_cheque", true);
    edtsaldo_disponivel_cheque_->setStyleSheet(QStringLiteral("color: red"));
    gc->addWidget(new QLabel(QStringLiteral("Conta"), cheque), 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Descrição da Conta Caixa / Cofre"), cheque), 1, 1);
    gc->addWidget(financeiro::com_botao_consulta(edtconta_cheque_, "sbconta_cheque", [this] { teclaConsulta(false); }),
                  2, 0);
    gc->addWidget(edtdescricao_conta_cheque_, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Total dos Cheques ==>"), cheque), 1, 2);
    gc->addWidget(edttotal_cheque_, 2, 2);
    lblsaldo_cheque_ = new QLabel(QStringLiteral("Saldo Disponível ==>"), cheque);
    gc->addWidget(lblsaldo_cheque_, 1, 3);
    gc->addWidget(edtsaldo_disponivel_cheque_, 2, 3);
    abas_->addTab(cheque, QStringLiteral("F10 - Pagamento c/ Cheques "));

    auto* crediario = new QWidget(abas_);
    crediario->setObjectName(QStringLiteral("tscrediario"));
    auto* gp = new QGridLayout(crediario);
    edtcondicao_pagamento_ = edit_nomeado(crediario, "edtcondicao_pagamento");
    edtdescricao_condicao_pagamento_ = edit_nomeado(crediario, "edtdescricao_condicao_pagamento", true);
    edtvencimento_a_prazo_ = edit_nomeado(crediario, "edtvencimento_a_prazo");
    edtparcelas_a_prazo_ = edit_nomeado(crediario, "edtparcelas_a_prazo");
    btngerar_ = botao(crediario, "btngerar", QStringLiteral("Gerar"));
    gp->addWidget(new QLabel(QStringLiteral("Condição"), crediario), 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("Descrição da Condição de Pagamento"), crediario), 0,
                  1);
    gp->addWidget(new QLabel(QStringLiteral("Vencto 1º Parc."), crediario), 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Parcelas"), crediario), 0, 3);
    gp->addWidget(financeiro::com_botao_consulta(edtcondicao_pagamento_, "sbcondicao_pagamento",
                                                 [this] { teclaConsulta(false); }),
                  1, 0);
    gp->addWidget(edtdescricao_condicao_pagamento_, 1, 1);
    gp->addWidget(edtvencimento_a_prazo_, 1, 2);
    gp->addWidget(edtparcelas_a_prazo_, 1, 3);
    gp->addWidget(btngerar_, 1, 4);
    dbvencimento_a_prazo_ = new QTableView(crediario);
    dbvencimento_a_prazo_->setObjectName(QStringLiteral("dbvencimento_a_prazo"));
    modelo_crediario_ = new ui::ModeloGrade(tbtemp_crediario, dbvencimento_a_prazo_);
    modelo_crediario_->defineColunas({{"PARCELA", QStringLiteral("Parcela"), {}, true},
                                      {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                                      {"VENCIMENTO", QStringLiteral("Vencto")},
                                      {"DIAS", QStringLiteral("Dias")},
                                      {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")}});
    ui::ligaGrade(dbvencimento_a_prazo_, modelo_crediario_);
    grade_crediario_ = new ui::GradeItens(dbvencimento_a_prazo_, modelo_crediario_);
    // Columns 0 and 1, the instalment number and issue date, are read-only, so entry starts at the
    // due date: 0 and 1 give 2, while 4 stays 4.
    grade_crediario_->saltoColuna = [](int c) { return c < 2 ? 2 : c; };
    grade_crediario_->novaLinhaAoEntrar = false;
    grade_crediario_->colunasDecimais = {2, 3, 4};
    // A new row comes with number, issue date and a value of 0, so just a due date or a value
    // other than 0 shows that the user has entered something.
    grade_crediario_->linhaIntocada = [this] {
        return tbtemp_crediario.fieldByName("VENCIMENTO").isNull() &&
               tbtemp_crediario.fieldByName("VALOR").asFloat() == 0;
    };
    gp->addWidget(dbvencimento_a_prazo_, 2, 0, 1, 5);
    edttotal_crediario_ = edit_nomeado(crediario, "edttotal_crediario", true);
    edtsaldo_disponivel_crediario_ = edit_nomeado(crediario, "edtsaldo_disponivel_crediario", true);
    edtsaldo_disponivel_crediario_->setStyleSheet(QStringLiteral("color: red"));
    lblsaldo_crediario_ = new QLabel(QStringLiteral("Saldo Disponível ==>"), crediario);
    gp->addWidget(new QLabel(QStringLiteral("Total do Crediário ==>"), crediario), 3, 0);
    gp->addWidget(edttotal_crediario_, 3, 1);
    gp->addWidget(lblsaldo_crediario_, 3, 2);
    gp->addWidget(edtsaldo_disponivel_crediario_, 3, 3);
    abas_->addTab(crediario, QStringLiteral("F11 - Crediário"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btngravar_ = botao(this, "btngravar", QStringLiteral("Gravar"));
    auto* btnlimpar = botao(this, "btnlimpar", QStringLiteral("Limpar"));
    auto* btnsair = botao(this, "btnsair", QStringLiteral("Sair"));
    botoes->addWidget(btngravar_);
    botoes->addWidget(btnlimpar);
    botoes->addWidget(btnsair);
    corpo->addLayout(botoes);

    connect(btngravar_, &QPushButton::clicked, this,
            [this] { executa([this] { btngravarClick(); }); });
    connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpa(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btngerar_, &QPushButton::clicked, this,
            [this] { executa([this] { btngerarClick(); }); });
    // Cash may go to an account of whatever type, hence the `false`; the cheques' account below is
    // held to "Caixa" or "Cofre".
    connect(edtconta_dinheiro_, &QLineEdit::editingFinished, this, [this] {
        executa([this] { leConta(edtconta_dinheiro_, edtdescricao_conta_dinheiro_, false); });
    });
    connect(edtconta_cheque_, &QLineEdit::editingFinished, this, [this] {
        executa([this] { leConta(edtconta_cheque_, edtdescricao_conta_cheque_, true); });
    });
    connect(abas_, &QTabWidget::currentChanged, this, [this](int aba) { focaAba(aba); });
    // Entering the amount's column of an empty row suggests what is still to be covered.
    connect(dbcheque_recebido_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                // In the cheque grid the suggestion comes on entering DIAS, whereas the instalment
                // grid below waits for VALOR itself. Selection changes raised while the model is
                // `mudando()` are passed over, since `sugereValor` may put the table into edit.
                if (atual.column() == modelo_cheque_->colunaDoCampo("DIAS") &&
                    !modelo_cheque_->mudando()) {
                    executa([this] { sugereValor(tbtemp_cheque_recebido, edtconta_cheque_); });
                }
            });
    connect(dbvencimento_a_prazo_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.column() == modelo_crediario_->colunaDoCampo("VALOR") &&
                    !modelo_crediario_->mudando()) {
                    executa([this] { sugereValor(tbtemp_crediario, btngravar_); });
                }
            });
    edtconta_cheque_->installEventFilter(this);

    defineTecla(Qt::Key_F4, [this] { teclaConsulta(false); });
    defineTecla(Qt::Key_F3, [this] { teclaConsulta(true); });
    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        restaura_tela(dm->Firebird, *this);
    });
    defineTecla(Qt::Key_F9, [this] { abas_->setCurrentIndex(0); });
    defineTecla(Qt::Key_F10, [this] { abas_->setCurrentIndex(1); });
    defineTecla(Qt::Key_F11, [this] { abas_->setCurrentIndex(2); });
    // Enter in the condition: its look-up, then on to "Gerar" or the first due date.
    const auto condicao = [this](bool enter) {
        // Returning false leaves the key to its normal handling; true means the look-up ran and
        // has already placed the focus.
        if (focusWidget() != edtcondicao_pagamento_) {
            return false;
        }
        executa([this, enter] { leCondicao(enter); });
        return true;
    };
    edtcondicao_pagamento_->installEventFilter(this);
    condicaoTecla_ = condicao;
}

// Keys are caught before the line edits see them, because these two fields choose the next focus
// themselves. Returning true swallows the key, so the normal Enter or Tab handling does not move
// the focus a second time.
bool Janela::eventFilter(QObject* alvo, QEvent* evento) {
    // Enter in the cheques' account goes straight to "Gravar".
    if (alvo == edtconta_cheque_ && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            executa([this] { leConta(edtconta_cheque_, edtdescricao_conta_cheque_, true); });
            btngravar_->setFocus();
            return true;
        }
    }
    if (alvo == edtcondicao_pagamento_ && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // Enter passes true and Tab false, which `leCondicao` uses to pick the next field.
        // Shift+Tab arrives as `Key_Backtab`, so it goes back without a look-up.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
            return condicaoTecla_(k != Qt::Key_Tab);
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Fills an amount of 0 with what the document still lacks. For a total of 500,00 with 100,00 in
// cash and 150,00 in cheques it suggests 250,00; once the total is covered, the focus goes to
// `seguinte` instead. An amount already entered is kept.
void Janela::sugereValor(db::ClientDataSet& ds, QWidget* seguinte) {
    // An empty table at rest has no row to fill. While a first row is being inserted the state is
    // not `Browse`, so the suggestion still goes ahead.
    if (ds.isEmpty() && ds.state() == db::ClientDataSet::State::Browse) {
        return;
    }
    if (ds.fieldByName("VALOR").asFloat() != 0) {
        return;
    }
    // The current row needs no subtraction from this sum, because its own value was just found to
    // be 0.
    const double lancado =
        valorDinheiro() + total(tbtemp_crediario) + total(tbtemp_cheque_recebido);
    if (total_documento_ > lancado) {
        // A row at rest must be put into edit before it is assigned to; one already being inserted
        // or edited is used as it stands.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName("VALOR") = arredonda_valor(total_documento_ - lancado);
    } else {
        seguinte->setFocus();
    }
}

int Janela::consulta(const QString& tela, const QString& descricao, const QString& filtro) {
    return financeiro::consulta_codigo(*this, tela, descricao, filtro);
}

// F4 looks the focused code up, F3 opens its registration; the chosen code is read again.
void Janela::teclaConsulta(bool cadastro) {
    QWidget* foco = focusWidget();
    // The bank is a grid cell and not a line edit, so it is handled apart from the table of fields
    // below.
    if (foco == dbcheque_recebido_ &&
        dbcheque_recebido_->currentIndex().column() == modelo_cheque_->colunaDoCampo("BANCO")) {
        if (cadastro) {
            abreTela(QStringLiteral("frmcad_banco"), this);
            restaura_tela(dm->Firebird, *this);
            return;
        }
        db::ClientDataSet& ds = tbtemp_cheque_recebido;
        const int banco =
            consulta(QStringLiteral("frmcons_banco"), ds.fieldByName("NOME_BANCO").asString(), {});
        // A result of 0 means that nothing was chosen, and the row is left alone.
        if (banco != 0) {
            if (ds.state() == db::ClientDataSet::State::Browse) {
                // With no cheque yet, the chosen bank starts the first row instead of changing an
                // existing one.
                ds.isEmpty() ? ds.append() : ds.edit();
            }
            // `setText` is needed here, as a plain assignment would skip the hook that fills
            // NOME_BANCO, and the row would be removed after its post.
            ds.fieldByName("BANCO").setText(QString::number(banco));
        }
        return;
    }
    struct Campo {
        QLineEdit* codigo;
        QLineEdit* descricao;
        const char* consulta;
        const char* cadastro;
    };
    // Each line ties a code field to its description, look-up screen and registration screen. The
    // look-up buttons use this path too, and the field served is the one that has the focus; with
    // the focus elsewhere nothing happens.
    const Campo campos[] = {
        {edtconta_dinheiro_, edtdescricao_conta_dinheiro_, "frmcons_conta", "frmcad_conta"},
        {edtconta_cheque_, edtdescricao_conta_cheque_, "frmcons_conta", "frmcad_conta"},
        {edtcondicao_pagamento_, edtdescricao_condicao_pagamento_, "frmcons_condicao_pagamento",
         "frmcad_condicao_pagamento"},
    };
    for (const Campo& c : campos) {
        if (foco != c.codigo) {
            continue;
        }
        if (cadastro) {
            abreTela(QString::fromLatin1(c.cadastro), this);
            restaura_tela(dm->Firebird, *this);
            return;
        }
        const bool condicao = c.codigo == edtcondicao_pagamento_;
        const int escolhido =
            consulta(QString::fromLatin1(c.consulta), c.descricao->text(),
                     condicao ? QStringLiteral("Condição Pagamento Crediário") : QString());
        if (escolhido == 0) {
            return;
        }
        c.codigo->setText(QString::number(escolhido));
        if (condicao) {
            // Setting the text from code does not emit `editingFinished`, so the description has
            // to be read explicitly, here and for the accounts.
            leCondicao(false);
        } else {
            leConta(c.codigo, c.descricao, c.codigo == edtconta_cheque_);
        }
        return;
    }
}

void Janela::focaAba(int aba) {
    if (aba == 0) {
        edtconta_dinheiro_->setFocus();
    } else if (aba == 1) {
        dbcheque_recebido_->setFocus();
    } else {
        edtcondicao_pagamento_->setFocus();
    }
}

// `gravado` starts as true so that the early exit below closes without a question. It becomes
// false just at the end, once the form is ready for entry.
void Janela::abre() {
    gravado = true;
    emissao_ = ui::leData(data_emissao_documento).value_or(QDate());
    total_documento_ = valor_total_documento;
    // This test builds its document from `emissao_`, so the issue date must have been read before
    // it.
    if (documentoTemTitulos()) {
        const QString titulo = windowTitle();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_vencimentos"),
                           QStringLiteral("Vencimentos do Contas a Receber"), this);
        // The other screen may have set its own title in this global, so the title of this window
        // is put back.
        titulo_tela_atual = titulo;
        // `abre` runs while the window is being shown, so closing is left to the event loop until
        // that has finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The customer comes before `limpa`, which works out the available balances from the limits
    // read here.
    leCliente();
    // A cheque limit of 0 or less means there is no balance to show, so both label and amount are
    // hidden.
    lblsaldo_cheque_->setVisible(cliente_.limite_cheque > 0);
    edtsaldo_disponivel_cheque_->setVisible(cliente_.limite_cheque > 0);
    limpa();
    gravado = false;
}

// Gathers the document afresh from the globals at each call. The issue date is the exception: it
// comes from `emissao_`, as parsed by `abre`.
financeiro::DocumentoTitulos Janela::documentoDosTitulos() const {
    financeiro::DocumentoTitulos d;
    d.caixa = documento_referencia;
    d.documento = tipo_documento;
    d.cliente = cliente_selecionado;
    d.numero = numero_documento;
    // The series passes through an integer, which drops leading zeros: "001" becomes "1", and a
    // blank or non-numeric series becomes "0".
    d.serie = QString::number(serie_documento.toInt());
    d.emissao = emissao_;
    d.plano_contas = descricao_titulo;
    d.centro_custo = centro_custo_selecionado;
    d.instrucao_cobranca = instrucao_cobranca_selecionada;
    d.vendedor = vendedor_selecionado;
    d.referencia = historico_titulo;
    d.observacao = observacao_documento;
    return d;
}

bool Janela::documentoTemTitulos() {
    return financeiro::documento_tem_titulos(documentoDosTitulos());
}

void Janela::leCliente() {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO, P.CEP, P.CIDADE,
       P.CNPJ_CPF, P.IE_RG, P.FONE_01, P.CELULAR, P.CLI_LIMITE_DEBITO_CREDIARIO, P.CLI_LIMITE_DEBITO_CHEQUE
FROM CAD_PESSOA P
WHERE P.CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = cliente_selecionado;
    st.execute();
    // Cleared before the row is read, so a customer who is not found does not keep the data of an
    // earlier one.
    cliente_ = {};
    if (st.next()) {
        // Fields are taken by position in the SELECT, with CADASTRO at 0. A column added in the
        // middle of the list shifts the numbers after it.
        cliente_.nome = st.field(1).asString();
        cliente_.endereco = st.field(2).asString();
        cliente_.bairro = st.field(3).asString();
        cliente_.cep = st.field(4).asString();
        cliente_.cidade = st.field(5);
        cliente_.cnpj_cpf = st.field(6).asString();
        cliente_.ie_rg = st.field(7).asString();
        cliente_.fone = st.field(8).asString();
        cliente_.celular = st.field(9).asString();
        cliente_.limite_crediario = st.field(10).asDouble();
        cliente_.limite_cheque = st.field(11).asDouble();
    }
}

// An empty result stands for a bank that is not registered, and also for one whose name is blank;
// `confereCheque` treats both alike.
QString Janela::nomeBanco(int banco) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = banco;
    st.execute();
    return st.next() ? st.field(0).asString() : QString();
}

// Serves both the opening of the window and the "Limpar" button, so it also undoes what
// `leCondicao` disabled and reads the customer's balances again.
void Janela::limpa() {
    for (QLineEdit* e :
         {edtcondicao_pagamento_, edtdescricao_condicao_pagamento_, edtvencimento_a_prazo_,
          edtparcelas_a_prazo_, edtconta_dinheiro_, edtdescricao_conta_dinheiro_,
          edtvalor_dinheiro_, edtconta_cheque_, edtdescricao_conta_cheque_}) {
        e->clear();
    }
    edtvencimento_a_prazo_->setEnabled(true);
    edtparcelas_a_prazo_->setEnabled(true);
    // What is left of the store credit: the limit less what the customer owes.
    double disponivel = 0;
    const bool limite = cliente_.limite_crediario > 0;
    if (limite) {
        // A limit of 1.000,00 with 300,00 owed leaves 700,00; with 1.200,00 owed it leaves 0, not
        // a negative balance. Without a limit the debt is not calculated, and the field is hidden.
        const double devedor = arredonda_valor(calcula_saldo_devedor_cliente());
        const double l = arredonda_valor(cliente_.limite_crediario);
        disponivel = l > devedor ? l - devedor : 0;
    }
    lblsaldo_crediario_->setVisible(limite);
    edtsaldo_disponivel_crediario_->setVisible(limite);
    edtsaldo_disponivel_crediario_->setText(ui::formataNumero(disponivel, QStringLiteral(",0.00")));
    edtsaldo_disponivel_cheque_->setText(ui::formataNumero(
        calcula_saldo_disponivel_cheque(cliente_selecionado, cliente_.limite_cheque),
        QStringLiteral(",0.00")));
    // Both tables are emptied before the totals are refreshed, so these go back to zero as well.
    ui::FonteDados::esvazia(tbtemp_cheque_recebido);
    ui::FonteDados::esvazia(tbtemp_crediario);
    atualizaTotais();
    // Any text other than "Cheques" or "Crediario" opens the cash tab. The focus is set explicitly
    // because `setCurrentIndex` emits no `currentChanged` when the tab is already the current one,
    // and `focaAba` would then not run.
    if (forma_pagamento_inicial_receber == QLatin1String("Cheques")) {
        abas_->setCurrentIndex(1);
        dbcheque_recebido_->setFocus();
    } else if (forma_pagamento_inicial_receber == QLatin1String("Crediario")) {
        abas_->setCurrentIndex(2);
        edtcondicao_pagamento_->setFocus();
    } else {
        abas_->setCurrentIndex(0);
        edtconta_dinheiro_->setFocus();
    }
}

// Refreshes the sums of the rows alone; the available balances are set by `limpa` and do not move
// as rows are entered.
void Janela::atualizaTotais() {
    edttotal_cheque_->setText(
        ui::formataNumero(total(tbtemp_cheque_recebido), QStringLiteral(",0.00")));
    edttotal_crediario_->setText(
        ui::formataNumero(total(tbtemp_crediario), QStringLiteral(",0.00")));
}

// Returns true with the description filled, or false with both fields cleared. An unknown account
// is cleared without a message, so leaving the field blank does not disturb the user; an account
// of the wrong type is explained.
bool Janela::leConta(QLineEdit* codigoConta, QLineEdit* descricao, bool somenteCaixaCofre) {
    const financeiro::ContaCadastro c = financeiro::le_conta_cadastro(codigo(codigoConta));
    if (!c.existe) {
        codigoConta->clear();
        descricao->clear();
        return false;
    }
    if (somenteCaixaCofre && c.tipo != QLatin1String("Caixa") && c.tipo != QLatin1String("Cofre")) {
        // Cleared before the message opens: the message takes the focus, and an `editingFinished`
        // raised by that then finds a blank code and not the refused account once more.
        codigoConta->clear();
        descricao->clear();
        mostra_mensagem(
            QStringLiteral("A Conta ") + c.descricao +
            QStringLiteral(" não é uma Conta Caixa / Cofre.\n") +
            QStringLiteral("Somente é possível utilizar Contas (Caixa e/ou Cofre). Verifique..."));
        return false;
    }
    descricao->setText(c.descricao);
    return true;
}

// Chooses between two ways of defining instalments. A condition numbered from
// `kPrimeiraCondicaoCrediario` up takes over and locks the first due date and the number of
// instalments; without one, both fields are open for manual entry.
void Janela::leCondicao(bool enter) {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo(edtcondicao_pagamento_);
    st.execute();
    const bool existe = st.next();
    if (existe && st.field(0).asInteger() >= kPrimeiraCondicaoCrediario) {
        edtdescricao_condicao_pagamento_->setText(st.field(1).asString());
        // Values typed earlier are removed before the fields are locked, so they do not remain
        // beside the chosen condition.
        edtvencimento_a_prazo_->clear();
        edtparcelas_a_prazo_->clear();
        edtvencimento_a_prazo_->setEnabled(false);
        edtparcelas_a_prazo_->setEnabled(false);
        if (enter) {
            btngerar_->setFocus();
        } else {
            focusNextChild();
        }
        return;
    }
    // A condition that exists but is numbered too low gets a message. A blank or unknown code goes
    // on to manual entry without one.
    if (existe) {
        mostra_mensagem(QStringLiteral("A Condição de Pagamento ") + st.field(1).asString() +
                        QStringLiteral(" não poderá ser usado no Crediário. Verifique..."));
    }
    edtcondicao_pagamento_->clear();
    edtdescricao_condicao_pagamento_->clear();
    edtvencimento_a_prazo_->setEnabled(true);
    edtparcelas_a_prazo_->setEnabled(true);
    if (enter) {
        edtvencimento_a_prazo_->setFocus();
    } else {
        focusNextChild();
    }
}

void Janela::vencimentoDigitado(db::ClientDataSet& ds, db::Field& f, const QString& texto,
                                const QString& invalida, const QString& anterior) {
    // The row's own issue date is the base where the table has that column, as the instalments do;
    // otherwise the document's date is used. `findField` is asked first because the column may be
    // absent.
    const QDate base = ds.findField("EMISSAO") ? ds.fieldByName("EMISSAO").asDate() : emissao_;
    vencimento_digitado(ds, f, texto, base, invalida, anterior);
}

void Janela::diasDigitados(db::ClientDataSet& ds, const QString& texto) {
    // Uses the same base date as `vencimentoDigitado`, so a term typed in days and one typed as a
    // date are counted from the same day.
    dias_digitados(ds, texto, ds.findField("EMISSAO") ? ds.fieldByName("EMISSAO").asDate() : emissao_);
}

// Each failure shows its message, discards the row and stops the action in progress.
void Janela::recusaLinha(db::ClientDataSet& ds, const QString& mensagem) {
    mostra_mensagem(mensagem);
    // The row is dropped before the throw, or it would stay open in edit with the refused values.
    // Called from `beforePost`, the exception also stops the post. Messages that quote the row
    // must be built before this call.
    ds.cancel();
    ui::FonteDados::avisaMudanca(ds);
    throw Abort();
}

// `recusaLinha` does not return, so the first failing check ends the post and the user sees one
// message at a time.
void Janela::confereParcela(db::ClientDataSet& ds) {
    if (ds.fieldByName("EMISSAO").isNull()) {
        recusaLinha(ds, QStringLiteral("Data da Emissão do Título não Informado. Verifique..."));
    }
    if (ds.fieldByName("VENCIMENTO").isNull()) {
        recusaLinha(ds, QStringLiteral("Data do Vencimento do Título não Informado. Verifique..."));
    }
    // Written as a negated "greater than", which turns down zero, negative values and also a NaN.
    if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
        recusaLinha(ds, QStringLiteral("Valor do Título não Informado. Verifique..."));
    }
}

void Janela::confereCheque(db::ClientDataSet& ds) {
    // An unregistered bank is not refused with a message. Clearing the name lets the post finish
    // and leaves the mark by which `afterPost` finds the row to remove.
    if (nomeBanco(ds.fieldByName("BANCO").asInteger()).isEmpty()) {
        ds.fieldByName("NOME_BANCO").clear();
        return;  // stored, then taken out again
    }
    // A refusal leaves through the exception in `recusaLinha`, so the duplicate check below is
    // reached just by a row that passed.
    financeiro::confere_cheque_digitado(ds, [this, &ds](const QString& m) { recusaLinha(ds, m); });
    // Bank, branch, account and cheque number together identify a cheque, so number 100 may appear
    // again under another account. The registered cheques and the other rows of the grid are both
    // searched, since the latter are still in memory.
    const int banco = ds.fieldByName("BANCO").asInteger();
    const QString agencia = ds.fieldByName("AGENCIA").asString();
    const QString conta = ds.fieldByName("NUMERO_CONTA").asString();
    const int numero = ds.fieldByName("NUMERO_CHEQUE").asInteger();
    if (chequeCadastrado(banco, agencia, conta, numero) ||
        financeiro::outra_linha_igual(ds, {"BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE"})) {
        recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + cliente_.nome +
                            QStringLiteral(" já se Encontra Cadastrado no Sistema. \n\n") +
                            QStringLiteral("Banco        ==> ") + QString::number(banco) +
                            QStringLiteral(" - ") + ds.fieldByName("NOME_BANCO").asString() +
                            QStringLiteral("\nAgência     ==> ") + agencia +
                            QStringLiteral("\nNº Conta   ==> ") + conta +
                            QStringLiteral("\nNº Cheque ==> ") + QString::number(numero));
    }
}

bool Janela::chequeCadastrado(int banco, const QString& agencia, const QString& conta, int numero) {
    return financeiro::cheque_recebido_cadastrado(banco, agencia, conta, numero);
}

// "Sair" and the delayed closings after saving or redirecting come through here. With `gravado`
// true no question is asked.
void Janela::reject() {
    if (!gravado && !fechamentoPermitido()) {
        return;
    }
    // Rows still being typed are discarded, so closing does not post them or run their checks.
    tbtemp_cheque_recebido.cancel();
    tbtemp_crediario.cancel();
    // This global outlives the window, so it is put back to cash and the choice made for one
    // document does not carry over to the next.
    forma_pagamento_inicial_receber = QStringLiteral("Dinheiro");
    ui::Janela::reject();
}

void Janela::closeEvent(QCloseEvent* evento) {
    // Ignoring the event keeps the window open when leave to close is not given.
    if (!gravado && !fechamentoPermitido()) {
        evento->ignore();
        return;
    }
    ui::Janela::closeEvent(evento);
}

// Decides whether an unsaved window may close. With a fiscal printer in use, the way out is to
// accept a cash entry for the full total and have `grava` succeed; a total that is not above 0, or
// a "no", keeps the window open. Without one, the user may simply decline to enter instalments.
bool Janela::fechamentoPermitido() {
    // Starts as false, so an action that stops halfway inside `executa` counts as leave refused.
    bool fecha = false;
    executa([this, &fecha] {
        if (usa_impressora_fiscal == QLatin1String("Sim")) {
            if (!(total_documento_ > 0) ||
                !mostra_confirmacao(QStringLiteral("Deseja Lançar um Vencimento à Vista?"))) {
                return;
            }
            // The entry is put in the form's own fields, as if typed, and replaces the cash
            // account and amount that were there. The account is always code 1.
            edtconta_dinheiro_->setText(QStringLiteral("1"));
            leConta(edtconta_dinheiro_, edtdescricao_conta_dinheiro_, false);
            edtvalor_dinheiro_->setText(
                ui::formataNumero(total_documento_, QStringLiteral(",0.00")));
            fecha = grava();
            return;
        }
        // The question asks whether the user wants to enter the instalments, so "yes" means stay
        // and the answer is negated.
        fecha = !mostra_confirmacao(
            QStringLiteral("Parcelas do Contas a Receber não Informado. Desejas Informar as "
                           "Parcelas e seus Vencimentos ?"));
    });
    if (fecha) {
        // Remembers the leave given, so the user is not asked twice: a `QDialog` closed from its
        // title bar goes through `closeEvent` and then `reject`.
        gravado = true;
    }
    return fecha;
}

void Janela::btngravarClick() {
    if (grava()) {
        // Closing is posted to the event loop so that the click handler finishes first. `reject`
        // still looks at `gravado`, so it closes without a question just when that is true by
        // then. If `grava` returns false, the window stays open with its data.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// `kTela` is also the window's object name, so the registered screen and the window share one
// identifier.
void registra() {
    registerScreen(
        QString::fromLatin1(kTela), QStringLiteral("Condição de Pagamento"),
        [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Janela>(pai); });
}

}  // namespace zx::condicao_pagamento

namespace zx {

void registra_tela_condicao_pagamento_receber() {
    condicao_pagamento::registra();
}

}  // namespace zx
