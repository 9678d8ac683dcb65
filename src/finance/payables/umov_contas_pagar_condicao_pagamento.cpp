/*
 * Runs the dialog that splits a purchase document's total into ways of paying it: dated
 * installments, cash, the company's own cheques, customers' cheques passed on, and installments on
 * a BNDES card. Grids edit in-memory tables whose hooks look up typed codes against the database,
 * check a row before it is posted and refresh the totals afterwards. abre() copies the document's
 * keys from the session globals into members, because the lookups and registrations opened from
 * here write to those globals. Checks stop an action by throwing Abort, so handlers that can stop
 * this way run inside executa. The gravado flag decides whether closing first asks about the
 * missing installments.
 */
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"

#include "finance/payables/credor_pagar.h"
#include "finance/receivables/condicao_pagamento_comum.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zx {

// Splits total by percentages, rounding each part, and lets the last part absorb whatever is left
// so the parts add up to the total. With 100 and 33/33/33 the parts are 33, 33 and 34. The
// percentages need not reach 100: 200 with 30/30 gives 60 and 140. An empty list of percentages
// gives an empty result.
std::vector<double> valores_condicao(double total, const std::vector<double>& percentuais, bool inteiro) {
    std::vector<double> v;
    double soma = 0;
    for (double p : percentuais) {
        const double parte = p / 100 * total;
        // With inteiro set, the decimals are cut after rounding, so every part but the last is a
        // whole amount. A total of 101 at 50/50 gives 50 and 50 here, and the correction below
        // turns the last one into 51.
        v.push_back(inteiro ? std::trunc(arredonda_valor(parte)) : arredonda_valor(parte));
        soma += v.back();
    }
    // Both sums are rounded before they are compared, so binary floating-point noise alone does
    // not trigger a correction.
    if (!v.empty() && arredonda_valor(soma) != arredonda_valor(total)) {
        v.back() = arredonda_valor(v.back() + (total - soma));
    }
    return v;
}

// Builds a chain of due dates on a fixed day of the month, each one derived from the date before
// it and the first from the issue date. The loop ends as soon as a date is invalid, so the list
// can be shorter than parcelas, and an invalid emissao gives an empty list.
std::vector<QDate> vencimentos_mensais_dia(const QDate& emissao, int dia, int parcelas) {
    std::vector<QDate> datas;
    QDate anterior = emissao;
    for (int i = 0; i < parcelas && anterior.isValid(); ++i) {
        anterior = ui::leData(monta_data_dia_mes(dia, ui::formataData(anterior), true)).value_or(QDate());
        datas.push_back(anterior);
    }
    return datas;
}

}  // namespace zx

namespace zx::pagar {

namespace {

using Tipo = db::ColumnInfo::Type;
// Serves both as the window's object name and as the key under which the screen is registered, so
// the two cannot drift apart.
constexpr const char* kTela = "frmmov_contas_pagar_condicao_pagamento";
// Lowest condition code that leCondicao accepts for installments: 20 passes, while 19 is refused
// with a message even though it is registered.
constexpr int kPrimeiraCondicaoCrediario = 20;

// autoDefault is switched off because QDialog otherwise lets Enter, pressed in a field, click a
// push button; here Enter belongs to the fields and grids.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}


// The SUM aggregate of an empty table is null, which is turned into 0 so the total fields can
// still be formatted.
double total(db::ClientDataSet& ds) {
    const db::Value v = ds.aggregateByName("TOTAL").value();
    return v.isNull() ? 0 : v.asDouble();
}

// Next sequence number from a MAX aggregate: an empty table gives 1. After rows 1, 2 and 3,
// deleting row 2 still gives 4, while deleting row 3 gives 3 again, so numbers stay unique but may
// have gaps.
int proximo(db::ClientDataSet& ds, const char* agregado) {
    const db::Value v = ds.aggregateByName(agregado).value();
    return (v.isNull() ? 0 : v.asInteger()) + 1;
}

// Creates a grid and its model together. The view comes back through the reference parameter and
// belongs to pai; the model is a child of the view, so neither needs to be deleted by hand. The
// model keeps working on ds, which therefore has to outlive the view.
ui::ModeloGrade* grade(QWidget* pai, QTableView*& view, const char* nome, db::ClientDataSet& ds,
                       std::vector<ui::ColunaGrade> colunas) {
    view = new QTableView(pai);
    view->setObjectName(QString::fromLatin1(nome));
    auto* m = new ui::ModeloGrade(ds, view);
    m->defineColunas(std::move(colunas));
    ui::ligaGrade(view, m);
    return m;
}

using financeiro::le_conta_cadastro;

}  // namespace

// The tables are built before the widgets because the grid models are bound to them. The document
// itself is not read here: abre() is handed over as a callback and does that later.
Tfrmmov_contas_pagar_condicao_pagamento::Tfrmmov_contas_pagar_condicao_pagamento(QWidget* pai) : ui::Janela(pai) {
    setObjectName(QString::fromLatin1(kTela));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    tela_cheque_emitido = busca_codigo_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
    tela_cheque_recebido = busca_codigo_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));
    montaTabelas();
    montaTela();
    verificaAoMostrar({}, [this] { abre(); });
}

// The button takes the same route as F4. No field is passed along: teclaConsulta works out what to
// look up from the widget that has the focus.
QWidget* Tfrmmov_contas_pagar_condicao_pagamento::comConsulta(QLineEdit* codigo, const char* botao) {
    return financeiro::com_botao_consulta(codigo, botao, [this] { teclaConsulta(false); });
}

// The leading "0" makes an empty field read as 0, and "12" still reads as 12. Text that is not a
// number also becomes 0, because toInt returns 0 when it fails.
int Tfrmmov_contas_pagar_condicao_pagamento::codigo(const QLineEdit* e) {
    return (QStringLiteral("0") + e->text().trimmed()).toInt();
}

// Hiding happens in the destructor body, while the member tables still exist. Focus changes caused
// by hiding can therefore still reach handlers that use those tables.
Tfrmmov_contas_pagar_condicao_pagamento::~Tfrmmov_contas_pagar_condicao_pagamento() {
    hide();
}

// Sets up an installment table; the installment tab and the BNDES tab share this layout and these
// rules. The names SEQ and TOTAL matter beyond this method, since proximo() and total() look the
// aggregates up by name.
void Tfrmmov_contas_pagar_condicao_pagamento::montaParcelas(db::ClientDataSet& ds) {
    campo_lista_memoria(ds, "PARCELA", Tipo::Integer);
    campo_lista_memoria(ds, "EMISSAO", Tipo::Date);
    campo_lista_memoria(ds, "VENCIMENTO", Tipo::Date);
    campo_lista_memoria(ds, "DIAS", Tipo::Integer);
    campo_lista_memoria(ds, "VALOR", Tipo::Float);
    ds.addAggregate("SEQ", "MAX(PARCELA)");
    ds.addAggregate("TOTAL", "SUM(VALOR)");
    ds.createDataSet();
    // Runs on every append, both from the grid and from the Gerar buttons, and reads emissao_ at
    // that moment, so abre() must have set it first. VENCIMENTO stays empty and VALOR starts at 0,
    // which is the state the grid later recognises as an untouched row.
    ds.onNewRecord = [this](db::ClientDataSet& d) {
        d.fieldByName("PARCELA") = proximo(d, "SEQ");
        d.fieldByName("EMISSAO") = emissao_;
        d.fieldByName("VALOR") = 0.0;
    };
    // Typing a due date or a number of days goes through these setters, which use the row's own
    // EMISSAO as the base date. Code that assigns a field directly does not pass through them and
    // has to fill the matching field itself.
    ds.fieldByName("VENCIMENTO").onSetText = [&ds](db::Field& f, const QString& t) {
        vencimento_digitado(ds, f, t, ds.fieldByName("EMISSAO").asDate(),
                            QStringLiteral("Data do Vencimento do Título não informado ou inválido. Verifique..."),
                            QStringLiteral("Data de Vencimento não pode ser menor que data de Emissão. Verifique"));
    };
    ds.fieldByName("DIAS").onSetText = [&ds](db::Field&, const QString& t) {
        dias_digitados(ds, t, ds.fieldByName("EMISSAO").asDate());
    };
    ds.fieldByName("VALOR").onSetText = grava_valor_celula;
    // confereParcela throws Abort on a bad row, which keeps the post from going ahead; the totals
    // are refreshed once a row has really been stored.
    ds.beforePost = [this](db::ClientDataSet& d) { confereParcela(d); };
    ds.afterPost = [this](db::ClientDataSet&) { atualizaTotais(); };
}

void Tfrmmov_contas_pagar_condicao_pagamento::montaTabelas() {
    montaParcelas(tbtemp_vencimento_a_prazo);
    montaParcelas(tbtemp_vencimento_cartao_bndes);

    db::ClientDataSet& e = tbtemp_cheque_emitido;
    // NUMERO is the key of a cheque already registered in MOV_CHEQUE_EMITIDO and is empty for a
    // new one. DESCRICAO_CONTA has a second role: when empty after a post, it marks the row for
    // removal.
    for (auto [nome, tipo, tamanho] : {std::tuple{"SEQ", Tipo::Integer, 0}, {"NUMERO", Tipo::Integer, 0},
                                       {"CONTA", Tipo::Integer, 0}, {"DESCRICAO_CONTA", Tipo::String, 50},
                                       {"AGENCIA", Tipo::String, 20}, {"NUMERO_CONTA", Tipo::String, 20},
                                       {"NUMERO_CHEQUE", Tipo::Integer, 0}, {"VENCIMENTO", Tipo::Date, 0},
                                       {"DIAS", Tipo::Integer, 0}, {"VALOR", Tipo::Float, 0},
                                       {"DESTINATARIO", Tipo::String, 80}, {"OBSERVACAO", Tipo::String, 80}}) {
        campo_lista_memoria(e, nome, tipo, tamanho);
    }
    e.addAggregate("SEQUENCIA", "MAX(SEQ)");
    e.addAggregate("TOTAL", "SUM(VALOR)");
    e.createDataSet();
    e.onNewRecord = [this](db::ClientDataSet& d) {
        d.fieldByName("SEQ") = proximo(d, "SEQUENCIA");
        d.fieldByName("DESTINATARIO") = nome_fornecedor_;
        d.fieldByName("VALOR") = 0.0;
    };
    e.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) { contaChequeDigitada(t); };
    // The number is stored before the check, because confereChequeEmitido reads account and number
    // from the row and not from its arguments. While typing, the check runs in its lenient form.
    e.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
        f = (QStringLiteral("0") + t.trimmed()).toInt();
        confereChequeEmitido(false);
    };
    // Own cheques have no EMISSAO column, so the document's issue date serves as the base for both
    // the due date and the days.
    e.fieldByName("VENCIMENTO").onSetText = [&e, this](db::Field& f, const QString& t) {
        vencimento_digitado(e, f, t, emissao_,
                            QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
                            QStringLiteral("Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
    };
    e.fieldByName("DIAS").onSetText = [&e, this](db::Field&, const QString& t) { dias_digitados(e, t, emissao_); };
    e.fieldByName("VALOR").onSetText = grava_valor_celula;
    for (const char* nome : {"DESTINATARIO", "OBSERVACAO"}) {
        e.fieldByName(nome).onSetText = [](db::Field& f, const QString& t) { f = t.toUpper(); };
    }
    // The strict check can refuse the row by throwing. A row without a registered account is let
    // through instead, and the afterPost hook then takes it out.
    e.beforePost = [this](db::ClientDataSet&) { confereChequeEmitido(true); };
    e.afterPost = [this](db::ClientDataSet&) { removeLinhasSemCadastro(tbtemp_cheque_emitido, "DESCRICAO_CONTA"); };

    db::ClientDataSet& r = tbtemp_cheque_recebido;
    // Besides the columns, this shared definition has to supply the SEQUENCIA and TOTAL
    // aggregates, since proximo() and atualizaTotais() ask this table for them. NUMERO is added
    // before createDataSet, while the structure is still being declared.
    define_campos_cheque_digitado(r);
    campo_lista_memoria(r, "NUMERO", Tipo::Integer);
    r.createDataSet();
    r.onNewRecord = [](db::ClientDataSet& d) { d.fieldByName("SEQ") = proximo(d, "SEQUENCIA"); };
    // An unregistered bank empties both the code and the name. The cheque is read again in either
    // case, so details of a cheque found with the previous bank do not linger in the row.
    r.fieldByName("BANCO").onSetText = [&r, this](db::Field& f, const QString& t) {
        f = (QStringLiteral("0") + t.trimmed()).toInt();
        db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = f.asInteger();
        st.execute();
        if (st.next()) {
            r.fieldByName("NOME_BANCO") = st.field(0).asString();
        } else {
            f.clear();
            r.fieldByName("NOME_BANCO").clear();
        }
        leChequeRecebido();
    };
    // Bank, agency, account and cheque number together identify a cheque, so a change to any of
    // them triggers a new lookup. Until the four match a registered cheque, its number, due date,
    // value and holder stay empty. Agency and account are stored in upper case, and the lookup
    // compares them in that form.
    for (const char* nome : {"AGENCIA", "NUMERO_CONTA"}) {
        r.fieldByName(nome).onSetText = [this](db::Field& f, const QString& t) {
            f = t.toUpper();
            leChequeRecebido();
        };
    }
    r.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
        f = (QStringLiteral("0") + t.trimmed()).toInt();
        leChequeRecebido();
    };
    r.beforePost = [this](db::ClientDataSet&) { confereChequeRecebido(); };
    r.afterPost = [this](db::ClientDataSet&) { removeLinhasSemCadastro(tbtemp_cheque_recebido, "NUMERO"); };
}

// Builds the widgets by hand and wires them up. The order in which tabs are added is a contract:
// the function keys, focaAba() and the hiding of the BNDES tab address them by index, from 0 for
// installments to 4 for BNDES.
void Tfrmmov_contas_pagar_condicao_pagamento::montaTela() {
    auto* corpo = new QVBoxLayout(this);
    pc_ = new QTabWidget(this);
    pc_->setObjectName(QStringLiteral("pc"));
    corpo->addWidget(pc_);

    auto* prazo = new QWidget(pc_);
    prazo->setObjectName(QStringLiteral("tsvencimento_a_prazo"));
    auto* gp = new QGridLayout(prazo);
    edtcondicao_pagamento_ = edit_nomeado(prazo, "edtcondicao_pagamento");
    edtdescricao_condicao_pagamento_ = edit_nomeado(prazo, "edtdescricao_condicao_pagamento", true);
    edtvencimento_a_prazo_ = edit_nomeado(prazo, "edtvencimento_a_prazo");
    edtvencimento_a_prazo_->setInputMask(QStringLiteral("99/99/9999;_"));  // a date, typed as one
    edtparcelas_a_prazo_ = edit_nomeado(prazo, "edtparcelas_a_prazo");
    edtvalor_parcela_a_prazo_ = edit_nomeado(prazo, "edtvalor_parcela_a_prazo");
    edttotal_a_prazo_01_ = edit_nomeado(prazo, "edttotal_a_prazo_01", true);
    btngerar_a_prazo_ = botao(prazo, "btngerar_a_prazo", QStringLiteral("Gerar"));
    const std::pair<const char*, QLineEdit*> campos_prazo[] = {
        {"Condição", edtcondicao_pagamento_},        {"Descrição", edtdescricao_condicao_pagamento_},
        {"Vencto 1º Parc.", edtvencimento_a_prazo_}, {"Parcelas", edtparcelas_a_prazo_},
        {"Valor Parcela", edtvalor_parcela_a_prazo_}, {"Total", edttotal_a_prazo_01_}};
    int col = 0;
    // Labels go in row 0 and fields in row 1. After the six fields col is 6, so the Gerar button
    // lands in column 6 and the grid below spans col + 1, that is 7 columns.
    for (auto [rotulo, e] : campos_prazo) {
        gp->addWidget(new QLabel(QString::fromUtf8(rotulo), prazo), 0, col);
        gp->addWidget(e == edtcondicao_pagamento_ ? comConsulta(e, "sbcondicao_pagamento") : e, 1, col++);
    }
    gp->addWidget(btngerar_a_prazo_, 1, col);
    // Used for both installment grids. The column positions matter, because the cursor rules set
    // further down refer to them by number.
    const std::vector<ui::ColunaGrade> colunas_parcela = {
        {"PARCELA", QStringLiteral("Parcela"), {}, true}, {"EMISSAO", QStringLiteral("Emissão"), {}, true},
        {"VENCIMENTO", QStringLiteral("Vencto")},         {"DIAS", QStringLiteral("Dias")},
        {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")}};
    modelo_a_prazo_ = grade(prazo, dbvencimento_a_prazo_, "dbvencimento_a_prazo", tbtemp_vencimento_a_prazo,
                            colunas_parcela);
    gp->addWidget(dbvencimento_a_prazo_, 2, 0, 1, col + 1);
    edttotal_a_prazo_ = edit_nomeado(prazo, "edttotal_a_prazo", true);
    gp->addWidget(new QLabel(QStringLiteral("T.O.T.A.L. ==>"), prazo), 3, 0);
    gp->addWidget(edttotal_a_prazo_, 3, 1);
    pc_->addTab(prazo, QStringLiteral("F6 - A Prazo "));

    // The cash tab is built by the receivables helper; only the three fields needed afterwards are
    // kept. Its lookup button is given the same handler as F4.
    const financeiro::AbaDinheiro dinheiro =
        financeiro::monta_aba_dinheiro(pc_, "tspagamento_dinheiro", QStringLiteral("F7 - Pagamento em Dinheiro "),
                                       [this] { teclaConsulta(false); });
    edtconta_dinheiro_ = dinheiro.conta;
    edtdescricao_conta_dinheiro_ = dinheiro.descricao;
    edtvalor_dinheiro_ = dinheiro.valor;

    auto* emitido = new QWidget(pc_);
    emitido->setObjectName(QStringLiteral("tspagamento_cheque_emitido"));
    auto* ge = new QVBoxLayout(emitido);
    modelo_cheque_emitido_ = grade(emitido, dbcheque_emitido_, "dbcheque_emitido", tbtemp_cheque_emitido,
                                   {{"CONTA", QStringLiteral("Conta")},
                                    {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta Corrente"), {}, true},
                                    {"AGENCIA", QStringLiteral("Agência"), {}, true},
                                    {"NUMERO_CONTA", QStringLiteral("Nº Conta"), {}, true},
                                    {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                                    {"VENCIMENTO", QStringLiteral("Vencto")},
                                    {"DIAS", QStringLiteral("Dias")},
                                    {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                    {"DESTINATARIO", QStringLiteral("Nome do Destinatário  do Cheque")},
                                    {"OBSERVACAO", QStringLiteral("Observação")}});
    auto* grade_emitido = new ui::GradeItens(dbcheque_emitido_, modelo_cheque_emitido_);
    // Columns 1 to 3 are filled from the account and cannot be typed in, so the cursor goes from
    // Conta straight to Nº Cheque in column 4. Column 7, set on the next line, is Valor. Inserting
    // or moving a grid column means adjusting these numbers.
    grade_emitido->saltoColuna = [](int c) { return c >= 1 && c <= 3 ? 4 : c; };
    grade_emitido->colunasDecimais = {7};
    // A row with no account counts as untouched, even though onNewRecord has already given it a
    // sequence number, a payee and a zero value.
    grade_emitido->linhaIntocada = [this] { return tbtemp_cheque_emitido.fieldByName("CONTA").asInteger() == 0; };
    grade_emitido->confirmaExclusao = [] {
        return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Cheque Emitido ?"));
    };
    ge->addWidget(dbcheque_emitido_);
    edttotal_cheque_emitido_ = edit_nomeado(emitido, "edttotal_cheque_emitido", true);
    ge->addWidget(edttotal_cheque_emitido_);
    pc_->addTab(emitido, QStringLiteral("F8 - Pagamento c/ Cheque Empresa"));

    auto* recebido = new QWidget(pc_);
    recebido->setObjectName(QStringLiteral("tspagamento_cheque_recebido"));
    auto* gr = new QVBoxLayout(recebido);
    modelo_cheque_recebido_ = grade(recebido, dbcheque_recebido_, "dbcheque_recebido", tbtemp_cheque_recebido,
                                    {{"BANCO", QStringLiteral("Banco")},
                                     {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
                                     {"AGENCIA", QStringLiteral("Agência")},
                                     {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
                                     {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                                     {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
                                     {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                                     {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), {}, true}});
    auto* grade_recebido = new ui::GradeItens(dbcheque_recebido_, modelo_cheque_recebido_);
    // Only the bank name, column 1, lies between editable columns and has to be jumped over; the
    // other read-only columns stand at the end.
    grade_recebido->saltoColuna = [](int c) { return c == 1 ? 2 : c; };
    grade_recebido->linhaIntocada = [this] { return tbtemp_cheque_recebido.fieldByName("BANCO").asInteger() == 0; };
    grade_recebido->confirmaExclusao = [] {
        return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Registro ?"));
    };
    gr->addWidget(dbcheque_recebido_);
    edttotal_cheque_recebido_ = edit_nomeado(recebido, "edttotal_cheque_recebido", true);
    gr->addWidget(edttotal_cheque_recebido_);
    pc_->addTab(recebido, QStringLiteral("F9 - Pagamento c/ Cheque Terceiros "));

    auto* bndes = new QWidget(pc_);
    bndes->setObjectName(QStringLiteral("tspagamento_cartao_bndes"));
    auto* gb = new QGridLayout(bndes);
    edtfornecedor_cartao_bndes_ = edit_nomeado(bndes, "edtfornecedor_cartao_bndes");
    edtnome_fornecedor_cartao_bndes_ = edit_nomeado(bndes, "edtnome_fornecedor_cartao_bndes", true);
    edtconta_cartao_bndes_ = edit_nomeado(bndes, "edtconta_cartao_bndes");
    edtdescricao_conta_cartao_bndes_ = edit_nomeado(bndes, "edtdescricao_conta_cartao_bndes", true);
    edtparcelas_cartao_bndes_ = edit_nomeado(bndes, "edtparcelas_cartao_bndes");
    edtvalor_parcela_cartao_bndes_ = edit_nomeado(bndes, "edtvalor_parcela_cartao_bndes");
    edttotal_cartao_bndes_ = edit_nomeado(bndes, "edttotal_cartao_bndes", true);
    btngerar_cartao_bndes_ = botao(bndes, "btngerar_cartao_bndes", QStringLiteral("Gerar"));
    const std::pair<const char*, QLineEdit*> campos_bndes[] = {
        {"Fornecedor BNDES", edtfornecedor_cartao_bndes_}, {"Nome", edtnome_fornecedor_cartao_bndes_},
        {"Conta BNDES", edtconta_cartao_bndes_},           {"Descrição", edtdescricao_conta_cartao_bndes_},
        {"Parcelas", edtparcelas_cartao_bndes_},           {"Valor Parcela", edtvalor_parcela_cartao_bndes_},
        {"Total", edttotal_cartao_bndes_}};
    // Same layout as the installment tab, but with seven fields, so the button falls in column 7
    // and the grid spans 8 columns. The supplier and the account get a lookup button.
    col = 0;
    for (auto [rotulo, e] : campos_bndes) {
        gb->addWidget(new QLabel(QString::fromUtf8(rotulo), bndes), 0, col);
        gb->addWidget(e == edtfornecedor_cartao_bndes_ ? comConsulta(e, "sbfornecedor_cartao_bndes")
                      : e == edtconta_cartao_bndes_    ? comConsulta(e, "sbconta_cartao_bndes")
                                                       : e,
                      1, col++);
    }
    gb->addWidget(btngerar_cartao_bndes_, 1, col);
    modelo_bndes_ = grade(bndes, dbvencimento_cartao_bndes_, "dbvencimento_cartao_bndes",
                          tbtemp_vencimento_cartao_bndes, colunas_parcela);
    gb->addWidget(dbvencimento_cartao_bndes_, 2, 0, 1, col + 1);
    edttotal_vencimento_cartao_bndes_ = edit_nomeado(bndes, "edttotal_vencimento_cartao_bndes", true);
    gb->addWidget(edttotal_vencimento_cartao_bndes_, 3, 1);
    pc_->addTab(bndes, QStringLiteral("F11 - Cartão BNDES"));

    // Rules common to both installment grids: the cursor skips the installment number and issue
    // date, going from columns 0 and 1 to 2, and entering the grid does not open a new row by
    // itself.
    for (auto [view, modelo] : {std::pair{dbvencimento_a_prazo_, modelo_a_prazo_},
                                std::pair{dbvencimento_cartao_bndes_, modelo_bndes_}}) {
        auto* g = new ui::GradeItens(view, modelo);
        g->saltoColuna = [](int c) { return c < 2 ? 2 : c; };
        g->novaLinhaAoEntrar = false;
        g->colunasDecimais = {2, 3, 4};
        // The lambda below keeps this pointer by value. The table is a member of the window, so it
        // is still there after the loop variables are gone.
        db::ClientDataSet* ds = &modelo->dataSet();
        g->linhaIntocada = [ds] {
            return ds->fieldByName("VENCIMENTO").isNull() && ds->fieldByName("VALOR").asFloat() == 0;
        };
    }

    auto* rodape = new QHBoxLayout;
    edtinstrucao_cobranca_ = edit_nomeado(this, "edtinstrucao_cobranca");
    edtdescricao_instrucao_cobranca_ = edit_nomeado(this, "edtdescricao_instrucao_cobranca", true);
    edtobservacao_ = edit_nomeado(this, "edtobservacao");
    edtobservacao_->setMaxLength(80);
    rodape->addWidget(new QLabel(QStringLiteral("Instrução de Cobrança"), this));
    rodape->addWidget(comConsulta(edtinstrucao_cobranca_, "sbinstrucao_cobranca"));
    rodape->addWidget(edtdescricao_instrucao_cobranca_);
    rodape->addWidget(new QLabel(QStringLiteral("Observação"), this));
    rodape->addWidget(edtobservacao_);
    corpo->addLayout(rodape);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btngravar_ = botao(this, "btngravar", QStringLiteral("Gravar"));
    auto* btnlimpar = botao(this, "btnlimpar", QStringLiteral("Limpar"));
    auto* btnsair = botao(this, "btnsair", QStringLiteral("Sair"));
    botoes->addWidget(btngravar_);
    botoes->addWidget(btnlimpar);
    botoes->addWidget(btnsair);
    corpo->addLayout(botoes);

    // The handlers can throw Abort to stop halfway, as btngerarClick does on bad input. Qt's
    // signal delivery is not built to carry exceptions, which is why the calls are wrapped in
    // executa.
    connect(btngravar_, &QPushButton::clicked, this, [this] { executa([this] { btngravarClick(); }); });
    connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpa(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btngerar_a_prazo_, &QPushButton::clicked, this, [this] { executa([this] { btngerarClick(); }); });
    connect(btngerar_cartao_bndes_, &QPushButton::clicked, this,
            [this] { executa([this] { btngerarBndesClick(); }); });
    // editingFinished comes on Enter as well as on leaving the field, so a typed code is checked
    // whichever way the user moves on.
    connect(edtconta_dinheiro_, &QLineEdit::editingFinished, this,
            [this] { executa([this] { leConta(edtconta_dinheiro_, edtdescricao_conta_dinheiro_); }); });
    connect(edtconta_cartao_bndes_, &QLineEdit::editingFinished, this,
            [this] { executa([this] { leConta(edtconta_cartao_bndes_, edtdescricao_conta_cartao_bndes_); }); });
    connect(edtinstrucao_cobranca_, &QLineEdit::editingFinished, this, [this] { executa([this] { leInstrucao(); }); });
    connect(edtfornecedor_cartao_bndes_, &QLineEdit::editingFinished, this,
            [this] { executa([this] { leFornecedorBndes(); }); });
    // setText does not emit textEdited, so changing the text here does not call this handler
    // again. It does move the cursor to the end, hence the saved position, which lets the user
    // keep typing in the middle of the text.
    connect(edtobservacao_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int p = edtobservacao_->cursorPosition();
            edtobservacao_->setText(t.toUpper());
            edtobservacao_->setCursorPosition(p);
        }
    });
    for (QLineEdit* e : {edtparcelas_a_prazo_, edtvalor_parcela_a_prazo_}) {
        connect(e, &QLineEdit::editingFinished, this,
                [this] { totalManual(edtparcelas_a_prazo_, edtvalor_parcela_a_prazo_, edttotal_a_prazo_01_); });
    }
    for (QLineEdit* e : {edtparcelas_cartao_bndes_, edtvalor_parcela_cartao_bndes_}) {
        connect(e, &QLineEdit::editingFinished, this, [this] {
            totalManual(edtparcelas_cartao_bndes_, edtvalor_parcela_cartao_bndes_, edttotal_cartao_bndes_);
        });
    }
    connect(pc_, &QTabWidget::currentChanged, this, [this](int aba) { focaAba(aba); });
    // Enter in the condition field is caught by a filter rather than by a signal, because it must
    // also choose where the focus goes next.
    edtcondicao_pagamento_->installEventFilter(this);

    defineTecla(Qt::Key_F4, [this] { teclaConsulta(false); });
    defineTecla(Qt::Key_F3, [this] { teclaConsulta(true); });
    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        titulo_tela_atual = windowTitle();
        restaura_tela(dm->Firebird, *this);
    });
    const std::pair<int, int> abas[] = {{Qt::Key_F6, 0}, {Qt::Key_F7, 1}, {Qt::Key_F8, 2}, {Qt::Key_F9, 3}};
    for (auto [tecla, aba] : abas) {
        // The tab number is copied with an initialiser because C++17 does not allow a structured
        // binding to be captured directly. Changing the index fires currentChanged, so the key
        // also moves the focus through focaAba().
        defineTecla(tecla, [this, aba = aba] { pc_->setCurrentIndex(aba); });
    }
    // The BNDES tab is hidden when the company does not use it, so its key must do nothing in that
    // case.
    defineTecla(Qt::Key_F11, [this] {
        if (usa_bndes_) {
            pc_->setCurrentIndex(4);
        }
    });
    // Focus goes to the button before the click, so a field still being edited loses it and emits
    // editingFinished, and its code is checked before saving starts.
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            btngravar_->setFocus();
            btngravar_->click();
        }
    });
}

// Returning true swallows the key: neither the line edit nor the dialog sees this Enter, and the
// focus stays where leCondicao(true) has put it. Other keys and other widgets follow the normal
// path.
bool Tfrmmov_contas_pagar_condicao_pagamento::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtcondicao_pagamento_ && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            executa([this] { leCondicao(true); });
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Takes over the document from the session globals and prepares an empty dialog. gravado is true
// at first so that the early exit below can close the window without the question in reject(); it
// turns false only when the dialog is ready for input.
void Tfrmmov_contas_pagar_condicao_pagamento::abre() {
    gravado = true;
    emissao_ = ui::leData(data_emissao_documento).value_or(QDate());
    total_documento_ = valor_total_documento;
    fornecedor_ = fornecedor_selecionado;
    numero_ = numero_documento;
    // A document that already has titles is not split again: the screen with its due dates is
    // shown instead and this dialog closes. The close is queued for the next pass of the event
    // loop, so abre() can finish first.
    if (documentoTemTitulos()) {
        const QString titulo = windowTitle();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_pagar_vencimentos"),
                           QStringLiteral("Vencimentos do Contas a Pagar"), this);
        titulo_tela_atual = titulo;
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The value "2" in the company record switches the BNDES tab on. limpa(), the F11 key and the
    // filling of the supplier below depend on this flag, so it is read before them.
    usa_bndes_ = dm->qryempresa.fieldByName("UTILIZA_COMPRA_CARTAO_BNDES").asString() == QLatin1String("2");
    pc_->setTabVisible(4, usa_bndes_);
    db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = fornecedor_;
    st.execute();
    nome_fornecedor_ = st.next() ? st.field(0).asString() : QString();
    // The company's BNDES supplier is proposed and checked like a typed one, so a refused code
    // leaves the field empty. limpa() does not touch the supplier or account of this tab, so the
    // proposal survives both the call below and the Limpar button.
    if (usa_bndes_) {
        edtfornecedor_cartao_bndes_->setText(
            QString::number(dm->qryempresa.fieldByName("FORNECEDOR_CARTAO_BNDES").asInteger()));
        leFornecedorBndes();
    }
    limpa();
    gravado = false;
}

// Looks for any title with the same company, document type, supplier, number and series. One row
// is enough for the answer. It uses the members fornecedor_ and numero_, so abre() must have
// filled them before the call.
bool Tfrmmov_contas_pagar_condicao_pagamento::documentoTemTitulos() {
    db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 PARCELA FROM MOV_CONTAS_PAGAR
WHERE EMPRESA = :EMPRESA AND DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO
  AND SERIE = :SERIE ORDER BY PARCELA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("DOCUMENTO") = tipo_documento;
    st.param("FORNECEDOR") = fornecedor_;
    st.param("NUMERO") = numero_;
    st.param("SERIE") = serie_documento;
    st.execute();
    return st.next();
}

// Returns the dialog to its starting state, both when it opens and from the Limpar button. The
// BNDES part is skipped when that tab is not in use.
void Tfrmmov_contas_pagar_condicao_pagamento::limpa() {
    for (QLineEdit* e : {edtinstrucao_cobranca_, edtdescricao_instrucao_cobranca_, edtcondicao_pagamento_,
                         edtdescricao_condicao_pagamento_, edtvencimento_a_prazo_, edtparcelas_a_prazo_,
                         edtvalor_parcela_a_prazo_, edttotal_a_prazo_01_, edtconta_dinheiro_,
                         edtdescricao_conta_dinheiro_, edtvalor_dinheiro_, edtobservacao_}) {
        e->clear();
    }
    // A chosen payment condition disables these fields; without this step they would stay locked
    // after the condition is cleared.
    for (QLineEdit* e : {edtvencimento_a_prazo_, edtparcelas_a_prazo_, edtvalor_parcela_a_prazo_}) {
        e->setEnabled(true);
    }
    ui::FonteDados::esvazia(tbtemp_vencimento_a_prazo);
    ui::FonteDados::esvazia(tbtemp_cheque_emitido);
    ui::FonteDados::esvazia(tbtemp_cheque_recebido);
    if (usa_bndes_) {
        for (QLineEdit* e : {edtparcelas_cartao_bndes_, edtvalor_parcela_cartao_bndes_, edttotal_cartao_bndes_}) {
            e->clear();
        }
        ui::FonteDados::esvazia(tbtemp_vencimento_cartao_bndes);
    }
    atualizaTotais();
    // Switching the tab may fire focaAba(), which puts the focus on the due date. The focus is set
    // on the condition field afterwards so that it ends up there.
    pc_->setCurrentIndex(0);
    edtcondicao_pagamento_->setFocus();
}

// Refreshes the four totals together, so callers need not know which table changed. The amounts
// come from the tables' TOTAL aggregates and not from the grids.
void Tfrmmov_contas_pagar_condicao_pagamento::atualizaTotais() {
    const std::pair<QLineEdit*, db::ClientDataSet*> totais[] = {
        {edttotal_a_prazo_, &tbtemp_vencimento_a_prazo},
        {edttotal_cheque_emitido_, &tbtemp_cheque_emitido},
        {edttotal_cheque_recebido_, &tbtemp_cheque_recebido},
        {edttotal_vencimento_cartao_bndes_, &tbtemp_vencimento_cartao_bndes}};
    for (auto [e, ds] : totais) {
        e->setText(ui::formataNumero(total(*ds), QStringLiteral(",0.00")));
    }
}

// The array follows the order in which montaTela() adds the tabs. The range check matters because
// currentChanged reports -1 when no tab is current.
void Tfrmmov_contas_pagar_condicao_pagamento::focaAba(int aba) {
    QWidget* primeiro[] = {edtvencimento_a_prazo_, edtconta_dinheiro_, dbcheque_emitido_, dbcheque_recebido_,
                           edtconta_cartao_bndes_};
    if (aba >= 0 && aba < 5) {
        primeiro[aba]->setFocus();
    }
}

// Callers treat a result of 0 as nothing chosen and leave the field as it was.
int Tfrmmov_contas_pagar_condicao_pagamento::consulta(const QString& tela, const QString& descricao, const QString& filtro) {
    return financeiro::consulta_codigo(*this, tela, descricao, filtro);
}

// F4 looks the focused code up, F3 opens its registration; a chosen code is read again.
void Tfrmmov_contas_pagar_condicao_pagamento::teclaConsulta(bool cadastro) {
    // The grids are tested first: inside a grid the focus is on the grid or its cell editor, which
    // matches none of the plain fields listed below.
    QWidget* foco = focusWidget();
    if (celulaEm(dbcheque_emitido_, modelo_cheque_emitido_, "CONTA")) {
        teclaContaCheque(cadastro);
        return;
    }
    if (celulaEm(dbcheque_recebido_, modelo_cheque_recebido_, "BANCO")) {
        teclaChequeCliente(cadastro);
        return;
    }
    struct Campo {
        QLineEdit* codigo;
        QLineEdit* descricao;
        const char* consulta;
        const char* cadastro;
        const char* filtro;
    };
    const Campo campos[] = {
        {edtcondicao_pagamento_, edtdescricao_condicao_pagamento_, "frmcons_condicao_pagamento",
         "frmcad_condicao_pagamento", "Condição Pagamento Crediário"},
        {edtconta_dinheiro_, edtdescricao_conta_dinheiro_, "frmcons_conta", "frmcad_conta", ""},
        {edtconta_cartao_bndes_, edtdescricao_conta_cartao_bndes_, "frmcons_conta", "frmcad_conta", ""},
        {edtinstrucao_cobranca_, edtdescricao_instrucao_cobranca_, "frmcons_instrucao_cobranca",
         "frmcad_instrucao_cobranca", ""},
        {edtfornecedor_cartao_bndes_, edtnome_fornecedor_cartao_bndes_, "frmcons_pessoa", "frmcad_pessoa", ""},
    };
    // At most one entry can match, as a single widget has the focus. With the focus anywhere else
    // the key does nothing.
    for (const Campo& c : campos) {
        if (foco != c.codigo) {
            continue;
        }
        if (cadastro) {
            if (c.codigo == edtfornecedor_cartao_bndes_) {
                limpa_selecao_pessoa();
            }
            abreTela(QString::fromLatin1(c.cadastro), this);
            // The registration leaves its own keys behind: the document's are put back.
            fornecedor_selecionado = fornecedor_;
            numero_documento = numero_;
            titulo_tela_atual = windowTitle();
            restaura_tela(dm->Firebird, *this);
            return;
        }
        const int escolhido = consulta(QString::fromLatin1(c.consulta), c.descricao->text(),
                                       QString::fromUtf8(c.filtro));
        if (escolhido == 0) {
            return;
        }
        c.codigo->setText(QString::number(escolhido));
        // A chosen condition is read here directly instead of through leCondicao(). The first due
        // date and the number of installments are emptied and locked, because btngerarClick takes
        // both from the condition's own items.
        if (c.codigo == edtcondicao_pagamento_) {
            db::Statement st(dm->Firebird, R"sql(SELECT DESCRICAO FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = escolhido;
            st.execute();
            if (st.next()) {
                c.descricao->setText(st.field(0).asString());
                for (QLineEdit* e : {edtvencimento_a_prazo_, edtparcelas_a_prazo_}) {
                    e->clear();
                    e->setEnabled(false);
                }
            } else {
                c.codigo->clear();
                c.descricao->clear();
            }
        } else if (c.codigo == edtinstrucao_cobranca_) {
            leInstrucao();
        } else if (c.codigo == edtfornecedor_cartao_bndes_) {
            leFornecedorBndes();
        } else {
            // Only the two account fields, cash and BNDES, reach this branch.
            leConta(c.codigo, c.descricao);
        }
        return;
    }
}

// The focus is in `grade` (the grid or its cell editor) on the column of `campo`.
bool Tfrmmov_contas_pagar_condicao_pagamento::celulaEm(QTableView* grade, ui::ModeloGrade* modelo,
                                                        const char* campo) const {
    // While a cell is being edited the focus is on an editor inside the grid and not on the grid
    // itself, hence the ancestor test.
    QWidget* foco = focusWidget();
    return foco && (foco == grade || grade->isAncestorOf(foco)) &&
           grade->currentIndex().column() == modelo->colunaDoCampo(campo);
}

// The row under the cursor, ready to take a value (the first row of an empty grid).
static void linhaParaEditar(db::ClientDataSet& ds) {
    // A table already inserting or editing is left alone, so values typed into the open row are
    // kept. From browse state, an empty table gets a new row and otherwise the current row is
    // opened.
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.isEmpty() ? ds.append() : ds.edit();
    }
}

// Column "Conta" of the own cheques: F4 looks an account up, F3 opens the account registration.
void Tfrmmov_contas_pagar_condicao_pagamento::teclaContaCheque(bool cadastro) {
    db::ClientDataSet& e = tbtemp_cheque_emitido;
    if (cadastro) {
        abreTela(QStringLiteral("frmcad_conta"), this);
        titulo_tela_atual = windowTitle();
        restaura_tela(dm->Firebird, *this);
        return;
    }
    // The current account description goes along to the lookup. A result of 0 leaves the row
    // untouched and does not even open it for editing.
    const int conta = consulta(QStringLiteral("frmcons_conta"), e.fieldByName("DESCRICAO_CONTA").asString(), {});
    if (conta == 0) {
        return;
    }
    linhaParaEditar(e);
    // setText is used, not an assignment, so that the column's setter runs and
    // contaChequeDigitada() checks the account and fills in its description, agency and number,
    // exactly as if it had been typed.
    e.fieldByName("CONTA").setText(QString::number(conta));
    ui::FonteDados::avisaMudanca(e);
}

// Column "Banco" of the customer cheques: F4 chooses a pending cheque, F3 registers a new one.
void Tfrmmov_contas_pagar_condicao_pagamento::teclaChequeCliente(bool cadastro) {
    db::ClientDataSet& r = tbtemp_cheque_recebido;
    if (cadastro) {
        numero_documento = 0;
        abreTela(QStringLiteral("frmmov_cheque_recebido"), this);
        // The registration leaves its own cheque behind: the document's keys are put back.
        fornecedor_selecionado = fornecedor_;
        numero_documento = numero_;
        titulo_tela_atual = windowTitle();
        restaura_tela(dm->Firebird, *this);
        return;
    }
    // The lookup answers through these globals, so they are emptied first; otherwise an earlier
    // choice could be taken for a new one when the user leaves without choosing. codigo_retorno
    // still at 0 afterwards means nothing was picked.
    banco_cheque_selecionado = 0;
    agencia_cheque_selecionado.clear();
    conta_cheque_selecionado.clear();
    numero_cheque_selecionado = 0;
    texto_retorno.clear();
    codigo_retorno = 0;
    // The filter is a shared global too: it is set just for this call and cleared right after it,
    // so it does not leak into the next screen that reads it.
    filtro_relatorio = QStringLiteral("PENDENTE");
    abreTela(QStringLiteral("frmcons_cheque_recebido"), this);
    filtro_relatorio.clear();
    titulo_tela_atual = windowTitle();
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno == 0) {
        return;
    }
    linhaParaEditar(r);
    // Plain assignments bypass the column setters, so the cheque is not searched for with a
    // half-filled key. The bank name and the cheque are read once, below, when the four parts are
    // in place.
    r.fieldByName("BANCO") = banco_cheque_selecionado;
    r.fieldByName("AGENCIA") = agencia_cheque_selecionado.toUpper();
    r.fieldByName("NUMERO_CONTA") = conta_cheque_selecionado.toUpper();
    r.fieldByName("NUMERO_CHEQUE") = numero_cheque_selecionado;
    db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = banco_cheque_selecionado;
    st.execute();
    const QString banco = st.next() ? st.field(0).asString() : QString();
    // If the bank is not registered the cheque is not searched for at all. Either failure empties
    // the whole cheque but keeps the row, which then counts as untouched because its bank is
    // empty.
    if (banco.isEmpty() || !leChequeRecebido()) {
        for (const char* n : {"NUMERO", "BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO",
                              "VALOR", "TITULAR"}) {
            r.fieldByName(n).clear();
        }
    } else {
        r.fieldByName("NOME_BANCO") = banco;
    }
    ui::FonteDados::avisaMudanca(r);
}

// Checks the typed condition and switches between two ways of entry. An accepted condition empties
// and locks the manual fields; otherwise the code is cleared and the manual fields open up. An
// unknown code is cleared without a message, while a registered one below 20 is explained. The
// enter flag only decides whether the focus moves.
void Tfrmmov_contas_pagar_condicao_pagamento::leCondicao(bool enter) {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo(edtcondicao_pagamento_);
    st.execute();
    const bool existe = st.next();
    QLineEdit* manuais[] = {edtvencimento_a_prazo_, edtparcelas_a_prazo_, edtvalor_parcela_a_prazo_,
                            edttotal_a_prazo_01_};
    if (existe && st.field(0).asInteger() >= kPrimeiraCondicaoCrediario) {
        edtdescricao_condicao_pagamento_->setText(st.field(1).asString());
        for (QLineEdit* e : manuais) {
            e->clear();
            e->setEnabled(false);
        }
        if (enter) {
            btngerar_a_prazo_->setFocus();
        }
        return;
    }
    if (existe) {
        mostra_mensagem(QStringLiteral("A Condição de Pagamento ") + st.field(1).asString() +
                        QStringLiteral(" não poderá ser usado no Crediário. Verifique..."));
    }
    edtcondicao_pagamento_->clear();
    edtdescricao_condicao_pagamento_->clear();
    for (QLineEdit* e : manuais) {
        e->setEnabled(true);
    }
    // Enabling the fields includes the total, which is computed by totalManual(), so it is kept
    // read-only.
    edttotal_a_prazo_01_->setReadOnly(true);
    if (enter) {
        edtvencimento_a_prazo_->setFocus();
    }
}

// Fills in the description of an account or empties both fields when the code is not registered.
// An empty field is looked up as code 0. The type of account is not checked here, unlike for
// cheques in contaChequeDigitada().
bool Tfrmmov_contas_pagar_condicao_pagamento::leConta(QLineEdit* campo, QLineEdit* descricao) {
    const financeiro::ContaCadastro c = le_conta_cadastro(codigo(campo));
    if (!c.existe) {
        campo->clear();
        descricao->clear();
        return false;
    }
    descricao->setText(c.descricao);
    return true;
}

void Tfrmmov_contas_pagar_condicao_pagamento::leInstrucao() {
    // When there is no code to check, both fields keep their content; a code that is not
    // registered empties both.
    const std::optional<int> instrucao = financeiro::codigo_digitado(edtinstrucao_cobranca_);
    if (!instrucao) {
        return;
    }
    db::Statement st(dm->Firebird, R"sql(SELECT DESCRICAO FROM CAD_INSTRUCAO_COBRANCA
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = *instrucao;
    st.execute();
    if (st.next()) {
        edtdescricao_instrucao_cobranca_->setText(st.field(0).asString());
    } else {
        edtinstrucao_cobranca_->clear();
        edtdescricao_instrucao_cobranca_->clear();
    }
}

// teste_credor has three outcomes: no value accepts the supplier, a text refuses it with that
// message, and an empty text refuses it silently. Every refusal, like an unknown code, ends in
// clearing both fields.
void Tfrmmov_contas_pagar_condicao_pagamento::leFornecedorBndes() {
    const forms::LinhaCodigo l =
        forms::le_linha_codigo(kSqlCredor, {{"CADASTRO", db::Value(codigo(edtfornecedor_cartao_bndes_))}});
    if (!l.empty()) {
        const std::optional<QString> recusa = teste_credor(l);
        if (!recusa) {
            edtnome_fornecedor_cartao_bndes_->setText(forms::coluna_linha(l, "NOME"));
            return;
        }
        if (!recusa->isEmpty()) {
            mostra_mensagem(*recusa);
        }
    }
    edtfornecedor_cartao_bndes_->clear();
    edtnome_fornecedor_cartao_bndes_->clear();
}

// Shows installments times value, such as 3 and 150.50 giving 451.50, for information while
// typing. If either text cannot be read as a number the total is left blank. btngerarClick and
// btngerarBndesClick read the two inputs again and do not use this total.
void Tfrmmov_contas_pagar_condicao_pagamento::totalManual(QLineEdit* parcelas, QLineEdit* valor, QLineEdit* total) {
    bool ok = false;
    const int n = parcelas->text().trimmed().toInt(&ok);
    const std::optional<double> v = ui::leNumero(valor->text().trimmed());
    total->setText(ok && v ? ui::formataNumero(n * *v, QStringLiteral("0.00")) : QString());
}

// Shows the message, drops the open row and then throws, so it never returns to the caller and the
// checks need no return after it. Cancelling removes a new row and gives an edited one its old
// values back. The grid and totals are refreshed before the throw, since nothing after it would
// run.
void Tfrmmov_contas_pagar_condicao_pagamento::recusaLinha(db::ClientDataSet& ds, const QString& mensagem) {
    mostra_mensagem(mensagem);
    ds.cancel();
    ui::FonteDados::avisaMudanca(ds);
    atualizaTotais();
    throw Abort();
}

// Stops at the first missing item, so the user sees one message at a time. The value test is
// written as a negated "greater than", which refuses negative amounts and NaN along with zero.
void Tfrmmov_contas_pagar_condicao_pagamento::confereParcela(db::ClientDataSet& ds) {
    if (ds.fieldByName("EMISSAO").isNull()) {
        recusaLinha(ds, QStringLiteral("Data da Emissão do Título não Informado. Verifique..."));
    }
    if (ds.fieldByName("VENCIMENTO").isNull()) {
        recusaLinha(ds, QStringLiteral("Data do Vencimento do Título não Informado. Verifique..."));
    }
    if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
        recusaLinha(ds, QStringLiteral("Valor do Título não Informado. Verifique..."));
    }
}

// A row left without a registered account (or cheque) never stays in the grid.
void Tfrmmov_contas_pagar_condicao_pagamento::removeLinhasSemCadastro(db::ClientDataSet& ds, const char* campo) {
    if (!ds.fieldByName(campo).asString().trimmed().isEmpty() && !ds.fieldByName(campo).isNull()) {
        atualizaTotais();
        return;
    }
    // This runs inside the table's own post, so the deletion waits for the next pass of the event
    // loop. The timer is tied to the window and is dropped with it, and campo can be kept as a
    // pointer because the callers pass string literals.
    QTimer::singleShot(0, this, [this, &ds, campo] {
        // Checked again because the user may have moved or started editing in the meantime: only
        // the current row is examined, and only while the table is browsing.
        if (ds.state() == db::ClientDataSet::State::Browse && !ds.isEmpty() &&
            (ds.fieldByName(campo).isNull() || ds.fieldByName(campo).asString().trimmed().isEmpty())) {
            ds.deleteRecord();
            ui::FonteDados::avisaMudanca(ds);
        }
        atualizaTotais();
    });
}

// Accepts an account for an own cheque only if it is registered and is a current account or a
// financial investment. An unknown code is cleared silently, another type of account with a
// message. The four account columns are filled or emptied together, so they always describe one
// account.
void Tfrmmov_contas_pagar_condicao_pagamento::contaChequeDigitada(const QString& texto) {
    db::ClientDataSet& e = tbtemp_cheque_emitido;
    const int conta = (QStringLiteral("0") + texto.trimmed()).toInt();
    const financeiro::ContaCadastro c = le_conta_cadastro(conta);
    const auto limpaConta = [&e] {
        for (const char* n : {"CONTA", "DESCRICAO_CONTA", "AGENCIA", "NUMERO_CONTA"}) {
            e.fieldByName(n).clear();
        }
    };
    if (!c.existe) {
        limpaConta();
        return;
    }
    if (c.tipo != QLatin1String("Conta Corrente") && c.tipo != QLatin1String("Aplicação Financeira")) {
        limpaConta();
        mostra_mensagem(QStringLiteral("A Conta ") + c.descricao + QStringLiteral(" não é uma Conta Bancária.\n") +
                        QStringLiteral("Somente é possível utilizar Contas Bancárias (Conta Corrente e/ou Aplicação "
                                       "Financeira). Verifique..."));
        return;
    }
    e.fieldByName("CONTA") = conta;
    e.fieldByName("DESCRICAO_CONTA") = c.descricao;
    e.fieldByName("AGENCIA") = c.agencia;
    e.fieldByName("NUMERO_CONTA") = c.numero_conta;
    // The cheque number may have been typed before the account, so the pair is looked up from this
    // side as well.
    confereChequeEmitido(false);
}

// Checks an own cheque in two modes. While typing (rigoroso false), a wrong status or supplier
// only brings up a message and the row stays open. Before the post (true), the required fields are
// tested as well and those refusals cancel the row. A cheque already linked to titles goes through
// recusaLinha in both modes.
void Tfrmmov_contas_pagar_condicao_pagamento::confereChequeEmitido(bool rigoroso) {
    db::ClientDataSet& e = tbtemp_cheque_emitido;
    if (rigoroso) {
        // Emptying DESCRICAO_CONTA is the signal that removeLinhasSemCadastro() looks for after
        // the post, so a row without an account disappears quietly instead of being refused with a
        // message.
        if (!le_conta_cadastro(e.fieldByName("CONTA").asInteger()).existe) {
            e.fieldByName("DESCRICAO_CONTA").clear();
            return;  // stored, then taken out again
        }
        if (e.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            recusaLinha(e, QStringLiteral("Número do Cheque não Informado. Verifique..."));
        }
        if (e.fieldByName("VENCIMENTO").isNull()) {
            recusaLinha(e, QStringLiteral("Data do Vencimento do Cheque não Informado. Verifique..."));
        }
        if (!(e.fieldByName("VALOR").asFloat() > 0)) {
            recusaLinha(e, QStringLiteral("Valor do Cheque não Informado. Verifique..."));
        }
        if (e.fieldByName("DESTINATARIO").asString().trimmed().isEmpty()) {
            recusaLinha(e, QStringLiteral("Nome do Destinatário do Cheque não Informado. Verifique..."));
        }
    }
    // The LEFT JOIN keeps cheques that no title item uses. COUNT over I.NUMERO ignores the nulls
    // of such a row, so it gives 0 for a free cheque and a positive number for one already in use.
    db::Statement st(dm->Firebird, R"sql(SELECT CH.NUMERO, CH.FORNECEDOR, CH.VENCIMENTO, CH.VALOR, CH.DESTINATARIO,
       CH.STATUS, COUNT(I.NUMERO) I_NUMERO
FROM MOV_CHEQUE_EMITIDO CH
LEFT JOIN MOV_IT_CONTAS_PAGAR I ON I.EMPRESA = CH.EMPRESA AND I.CHEQUE_EMITIDO = CH.NUMERO
WHERE CH.EMPRESA = :EMPRESA AND CH.CONTA = :CONTA AND CH.NUMERO_CHEQUE = :NUMERO_CHEQUE
GROUP BY CH.NUMERO, CH.FORNECEDOR, CH.VENCIMENTO, CH.VALOR, CH.DESTINATARIO, CH.STATUS)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = e.fieldByName("CONTA").asInteger();
    st.param("NUMERO_CHEQUE") = e.fieldByName("NUMERO_CHEQUE").asInteger();
    st.execute();
    if (!st.next()) {
        // A cheque that is not registered yet is valid: an empty NUMERO marks it as new, and the
        // typed date, value and payee stay.
        e.fieldByName("NUMERO").clear();
    } else {
        QString recusa;
        const QString status = st.field(5).asString();
        if (status != QLatin1String("Pendente")) {
            recusa = QStringLiteral("O Cheque Emitido encontra-se com o Status ") + status +
                     QStringLiteral(". Somente é Possível Lançar Cheques com Status \"Pendente\". Verifique...");
        } else if (st.field(1).asInteger() != fornecedor_) {
            recusa = QStringLiteral("O Referido Cheque não Pertence ao Fornecedor ") + nome_fornecedor_ +
                     QStringLiteral(". Verifique...");
        } else if (st.field(6).asInteger() > 0) {
            recusaLinha(e, QStringLiteral("O Referido Cheque já Possuí Títulos Vinculados no Contas a Pagar. "
                                          "Verifique..."));
        }
        if (!recusa.isEmpty()) {
            if (rigoroso) {
                recusaLinha(e, recusa);
            }
            mostra_mensagem(recusa);
            return;
        }
        // For a registered cheque the stored data replace whatever was typed. The days are counted
        // from the issue date: issued on 10 March and due on 9 April gives 30. NUMERO is set only
        // in the strict pass, on the row about to be stored.
        const QDate vencimento = st.field(2).asDate();
        if (rigoroso) {
            e.fieldByName("NUMERO") = st.field(0).asInteger();
        }
        e.fieldByName("VENCIMENTO") = vencimento;
        e.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(vencimento));
        e.fieldByName("VALOR") = st.field(3).asDouble();
        e.fieldByName("DESTINATARIO") = st.field(4).asString();
    }
    // Duplicates are compared by account and cheque number, because NUMERO is empty for new
    // cheques and could not tell them apart.
    if (rigoroso && financeiro::outra_linha_igual(e, {"CONTA", "NUMERO_CHEQUE"})) {
        recusaLinha(e, QStringLiteral("O Cheque Emitido p/ ") + nome_fornecedor_ +
                           QStringLiteral(" já se Encontra Lançado. Verifique..."));
    }
}

// Finds the customer's cheque by company, bank, agency, account and cheque number, and copies its
// data into the open row. On a miss the found data are emptied but the typed key stays, so the
// user can correct one part of it. The caller learns from the result whether a cheque was found.
bool Tfrmmov_contas_pagar_condicao_pagamento::leChequeRecebido() {
    db::ClientDataSet& r = tbtemp_cheque_recebido;
    db::Statement st(dm->Firebird, R"sql(SELECT NUMERO, VENCIMENTO, VALOR, TITULAR FROM MOV_CHEQUE_RECEBIDO
WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO AND AGENCIA = :AGENCIA AND NUMERO_CONTA = :NUMERO_CONTA
  AND NUMERO_CHEQUE = :NUMERO_CHEQUE)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("BANCO") = r.fieldByName("BANCO").asInteger();
    st.param("AGENCIA") = r.fieldByName("AGENCIA").asString();
    st.param("NUMERO_CONTA") = r.fieldByName("NUMERO_CONTA").asString();
    st.param("NUMERO_CHEQUE") = r.fieldByName("NUMERO_CHEQUE").asInteger();
    st.execute();
    if (!st.next()) {
        for (const char* n : {"NUMERO", "VENCIMENTO", "VALOR", "TITULAR"}) {
            r.fieldByName(n).clear();
        }
        return false;
    }
    r.fieldByName("NUMERO") = st.field(0).asInteger();
    r.fieldByName("VENCIMENTO") = st.field(1).asDate();
    r.fieldByName("VALOR") = arredonda_valor(st.field(2).asDouble());
    r.fieldByName("TITULAR") = st.field(3).asString();
    return true;
}

void Tfrmmov_contas_pagar_condicao_pagamento::confereChequeRecebido() {
    db::ClientDataSet& r = tbtemp_cheque_recebido;
    // The cheque is read once more at the moment of posting, so the row is stored with the current
    // value and due date. If it is not found, NUMERO is left empty and the afterPost hook removes
    // the row.
    if (!leChequeRecebido()) {
        return;  // stored, then taken out again
    }
    db::Statement st(dm->Firebird,
                     "SELECT STATUS FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = r.fieldByName("NUMERO").asInteger();
    st.execute();
    // If the cheque can no longer be read, the status is empty, which differs from "Pendente" and
    // is refused as well.
    const QString status = st.next() ? st.field(0).asString() : QString();
    const QString titular = r.fieldByName("TITULAR").asString();
    if (status != QLatin1String("Pendente")) {
        recusaLinha(r, QStringLiteral("O Cheque do Cliente ") + titular + QStringLiteral("\nencontra-se com o Status ") +
                           status +
                           QStringLiteral("\n\nSomente é possível utilizar Cheques de Clientes com o Status Pendente. "
                                          "Verifique..."));
    }
    // Here NUMERO alone is enough to detect a duplicate, since every row that gets this far refers
    // to a registered cheque.
    if (financeiro::outra_linha_igual(r, {"NUMERO"})) {
        recusaLinha(r, QStringLiteral("O Cheque do Cliente ") + titular +
                           QStringLiteral("\njá se encontra lançado. Verifique..."));
    }
}

// Generates the installments in one of two ways: from a registered payment condition, or from the
// typed first due date, quantity and value. The new rows are collected in linhas first, and the
// grid is emptied only after the checks and the confirmation, so stopping there leaves the
// existing installments as they were.
void Tfrmmov_contas_pagar_condicao_pagamento::btngerarClick() {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo(edtcondicao_pagamento_);
    st.execute();
    const bool condicao = st.next();
    db::ClientDataSet& ds = tbtemp_vencimento_a_prazo;
    std::vector<std::pair<QDate, double>> linhas;
    if (!condicao) {
        const std::optional<QDate> primeiro = ui::leData(edtvencimento_a_prazo_->text().trimmed());
        if (!primeiro) {
            mostra_mensagem(QStringLiteral("Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."));
            edtvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        // Text that is not a number becomes 0 here, and 0 counts as not informed. The value below
        // is treated the same way.
        const int parcelas = edtparcelas_a_prazo_->text().trimmed().toInt();
        if (verifica_valor_nao_informado(QStringLiteral("Quantidade de Parcelas"), parcelas)) {
            edtparcelas_a_prazo_->setFocus();
            throw Abort();
        }
        const double valor = ui::leNumero(edtvalor_parcela_a_prazo_->text().trimmed()).value_or(0.0);
        if (verifica_valor_nao_informado(QStringLiteral("Valor das Parcelas"), valor)) {
            edtvalor_parcela_a_prazo_->setFocus();
            throw Abort();
        }
        if (*primeiro < emissao_) {
            mostra_mensagem(QStringLiteral("Data do Vencimento não pode ser menor que a Data de Emissão. Verifique..."));
            edtvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        if (!ds.isEmpty() &&
            !mostra_confirmacao(QStringLiteral("Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?"))) {
            dbvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        // Every manual installment takes the typed value. The document's total plays no part on
        // this path, unlike with a condition, where the values are shares of it.
        for (const QDate& d : vencimentos_parcelas_livres(*primeiro, parcelas)) {
            linhas.emplace_back(d, arredonda_valor(valor));
        }
    } else {
        if (!ds.isEmpty() &&
            !mostra_confirmacao(QStringLiteral("Já existem Parcelas Lançadas. Deseja Gerar novas Parcelas?"))) {
            dbvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        // The order by SEQ matters: the last item is the one that receives the rounding difference
        // in valores_condicao(). A condition without items produces no rows, and the grid ends up
        // empty.
        db::Statement it(dm->Firebird, R"sql(SELECT PRAZO, PERCENTUAL FROM CAD_IT_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CONDICAO_PAGAMENTO = :CONDICAO ORDER BY SEQ)sql");
        it.param("EMPRESA") = empresa_atual;
        it.param("CONDICAO") = codigo(edtcondicao_pagamento_);
        it.execute();
        std::vector<int> prazos;
        std::vector<double> percentuais;
        while (it.next()) {
            prazos.push_back(it.field(0).asInteger());
            percentuais.push_back(it.field(1).asDouble());
        }
        const bool inteiro = dm->qryempresa.fieldByName("NAO_GERAR_TITULO_QUEBRADO").asString() == QLatin1String("2");
        const std::vector<double> valores = valores_condicao(total_documento_, percentuais, inteiro);
        // Terms, percentages and values have the same length, so one index serves them. Each term
        // counts from the issue date and not from the previous installment: issued on 10 January,
        // a term of 30 falls on 9 February. For a total of 101 at 50/50 with whole amounts, the
        // rows get 50 and 51.
        for (std::size_t i = 0; i < prazos.size(); ++i) {
            linhas.emplace_back(emissao_.addDays(prazos[i]), valores[i]);
        }
    }
    ui::FonteDados::esvazia(ds);
    for (const auto& [vencimento, valor] : linhas) {
        // append() fills in the installment number, which starts at 1 again in the emptied table,
        // and the issue date. DIAS is computed here because direct assignment skips the setters.
        // post() runs confereParcela(), so a value that is not positive stops the loop with Abort.
        ds.append();
        ds.fieldByName("VENCIMENTO") = vencimento;
        ds.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(vencimento));
        ds.fieldByName("VALOR") = valor;
        ds.post();
    }
    ui::FonteDados::avisaMudanca(ds);
    atualizaTotais();
    dbvencimento_a_prazo_->setFocus();
}

// Installments for the BNDES card: the user gives only quantity and value, and the due dates
// follow from the company's fixed due day. As in btngerarClick, the existing rows are cleared only
// after the input has passed and the user has agreed.
void Tfrmmov_contas_pagar_condicao_pagamento::btngerarBndesClick() {
    const int parcelas = edtparcelas_cartao_bndes_->text().trimmed().toInt();
    if (verifica_valor_nao_informado(QStringLiteral("Quantidade de Parcelas"), parcelas)) {
        edtparcelas_cartao_bndes_->setFocus();
        throw Abort();
    }
    const double valor = ui::leNumero(edtvalor_parcela_cartao_bndes_->text().trimmed()).value_or(0.0);
    if (verifica_valor_nao_informado(QStringLiteral("Valor das Parcelas"), valor)) {
        edtvalor_parcela_cartao_bndes_->setFocus();
        throw Abort();
    }
    db::ClientDataSet& ds = tbtemp_vencimento_cartao_bndes;
    if (!ds.isEmpty() &&
        !mostra_confirmacao(QStringLiteral("Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?"))) {
        dbvencimento_cartao_bndes_->setFocus();
        throw Abort();
    }
    ui::FonteDados::esvazia(ds);
    const int dia = dm->qryempresa.fieldByName("DIA_VENCTO_CARTAO_BNDES").asInteger();
    // The first due date is derived from the issue date and each further one from its predecessor,
    // so every row depends on the one before it. The rows all carry the same rounded value.
    for (const QDate& d : vencimentos_mensais_dia(emissao_, dia, parcelas)) {
        ds.append();
        ds.fieldByName("VENCIMENTO") = d;
        ds.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(d));
        ds.fieldByName("VALOR") = arredonda_valor(valor);
        ds.post();
    }
    ui::FonteDados::avisaMudanca(ds);
    atualizaTotais();
    dbvencimento_cartao_bndes_->setFocus();
}

// Closing goes through here from the Sair button and from Esc, as well as from the calls queued by
// abre() and btngravarClick(). While gravado is false the user is asked first, and a yes keeps the
// dialog open with everything still in place.
void Tfrmmov_contas_pagar_condicao_pagamento::reject() {
    if (!gravado) {
        bool fica = false;
        executa([&fica] {
            fica = mostra_confirmacao(QStringLiteral(
                "Parcelas do Contas a Pagar não Informado. Desejas Informar as Parcelas e seus Vencimentos ?"));
        });
        if (fica) {
            return;
        }
        // Once the user has chosen to leave, the flag is set so that a further call to reject()
        // does not ask again.
        gravado = true;
    }
    // Rows still being edited are dropped instead of posted, so closing does not set off the
    // checks and messages of the beforePost hooks.
    for (db::ClientDataSet* ds : {&tbtemp_vencimento_a_prazo, &tbtemp_cheque_emitido, &tbtemp_cheque_recebido,
                                  &tbtemp_vencimento_cartao_bndes}) {
        ds->cancel();
    }
    titulo_provisao = false;
    ui::Janela::reject();
}

// The flag changes only after grava() has returned. If it throws, gravado stays false, the dialog
// stays open and closing it still asks. The queued reject() then finds the flag set and closes
// without a question, after the click has been fully handled.
void Tfrmmov_contas_pagar_condicao_pagamento::btngravarClick() {
    grava();
    gravado = true;
    QTimer::singleShot(0, this, &QDialog::reject);
}

// Has to run before the screen is opened by name. The factory builds a new dialog for each
// opening, so no input carries over from one document to the next, and the caller owns the object
// it receives.
void registra_tela_condicao_pagamento_pagar() {
    registerScreen(QString::fromLatin1(kTela), QStringLiteral("Condição de Pagamento"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_contas_pagar_condicao_pagamento>(pai);
                   });
}

}  // namespace zx::pagar
