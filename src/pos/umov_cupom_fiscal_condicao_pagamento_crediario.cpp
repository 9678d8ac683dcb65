/*
 * Splits the document total into store-credit instalments, from a registered condition or from a
 * first due date, a count and an interest rate, and lets them be edited in a grid. parcelas_ holds
 * the instalments; mostraParcelas writes them to the grid and grade_posta_linha checks an edited
 * row and brings it back. linha_editada_ and linha_nova_ describe the one row waiting to be
 * posted, and preenchendo_ silences the grid's handlers while code fills cells. gravar posts that
 * row first, then puts the total, the surcharge and the instalments into troca_.
 */
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/janela_credito_cliente.h"
#include "sales/botao_janela.h"
#include "sales/rotinas_venda.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zx {
namespace {

// An invalid date becomes an empty text, which crediarioData reads back as an invalid date, so an
// unset date survives the trip through a grid cell.
QString crediarioTextoData(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Tries the format shown on screen first and the year-first one second. Text in neither format
// gives an invalid date, which callers have to test.
QDate crediarioData(const QString& texto) {
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(texto.trimmed(), formato);
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

// The description of the company's payment condition, none when it has no such code.
std::optional<QString> crediarioDescricaoCondicao(int codigo) {
    // Zero is what an empty or non-numeric code turns into, so it is answered without a query.
    if (codigo <= 0) {
        return std::nullopt;
    }
    // Conditions are kept per company: the code alone does not identify one.
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT DESCRICAO FROM CAD_CONDICAO_PAGAMENTO WHERE EMPRESA = :EMPRESA "
                     "AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    return st.field(0).asString().trimmed();
}

}  // namespace

Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::
    Tfrmmov_cupom_fiscal_condicao_pagamento_crediario(TrocaPagamento troca, QWidget* parent)
    : JanelaPagamentoFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_condicao_pagamento_crediario"),
                                 std::move(troca), parent) {
    setWindowTitle(QStringLiteral("Condição de Pagamento no Crediário"));
    ao_mostrar([this] { mostraCliente(); });
    auto* raiz = new QVBoxLayout(this);
    auto* bloco = new QGridLayout;
    edtcliente = campo_janela(this, "edtcliente", true);
    edtnome = campo_janela(this, "edtnome", true);
    edtendereco = campo_janela(this, "edtendereco", true);
    edtbairro = campo_janela(this, "edtbairro", true);
    edtcidade = campo_janela(this, "edtcidade", true);
    edtestado = campo_janela(this, "edtestado", true);
    edtsaldo_disponivel = campo_janela(this, "edtsaldo_disponivel", true);
    lblsaldo_disponivel = new QLabel(QStringLiteral("Saldo Disponível"));
    lblsaldo_disponivel->setObjectName(QStringLiteral("lblsaldo_disponivel"));
    poe_linhas_frente_caixa(bloco, 0,
                            {{QStringLiteral("Cliente"), edtcliente},
                             {QStringLiteral("Nome"), edtnome},
                             {QStringLiteral("Endereço"), edtendereco},
                             {QStringLiteral("Bairro"), edtbairro},
                             {QStringLiteral("Cidade"), edtcidade},
                             {QStringLiteral("Estado"), edtestado}},
                            2);
    bloco->addWidget(lblsaldo_disponivel, 3, 0);
    bloco->addWidget(edtsaldo_disponivel, 3, 1);
    raiz->addLayout(bloco);
    auto* campos = new QGridLayout;
    // Builds one column of the entry row, with the label in grid row 0 and the field below it in
    // row 1.
    const auto campo = [this, campos](const char* nome, const QString& rotulo, int coluna) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        campos->addWidget(new QLabel(rotulo), 0, coluna);
        campos->addWidget(e, 1, coluna);
        return e;
    };
    edtcondicao = campo("edtcondicao", QStringLiteral("Condição"), 0);
    // The lookup's button beside the code.
    sbcondicao = new QToolButton(this);
    sbcondicao->setObjectName(QStringLiteral("sbcondicao"));
    sbcondicao->setText(QStringLiteral("..."));
    sbcondicao->setFocusPolicy(Qt::NoFocus);
    // campo has already placed the code in this cell; it is taken out so that the layout with the
    // button can hold it there.
    campos->removeWidget(edtcondicao);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(edtcondicao);
    codigo->addWidget(sbcondicao);
    campos->addLayout(codigo, 1, 0);
    connect(sbcondicao, &QToolButton::clicked, this, [this] {
        executa([this] {
            edtcondicao->setFocus();
            consultaCondicao();
        });
    });
    edtdescricao_condicao =
        campo("edtdescricao_condicao", QStringLiteral("Descrição da Condição de Pagto"), 1);
    edtdescricao_condicao->setReadOnly(true);
    edtdescricao_condicao->setFocusPolicy(Qt::NoFocus);
    edtvencimento = campo("edtvencimento", QStringLiteral("Vencto 1º Parc."), 2);
    edtparcelas = campo("edtparcelas", QStringLiteral("Parcelas"), 3);
    edtjuros = campo("edtjuros", QStringLiteral("% Juros"), 4);
    campo_valor(edtjuros);
    btngerar = new QPushButton(QStringLiteral("Gerar"));
    btngerar->setObjectName(QStringLiteral("btngerar"));
    campos->addWidget(btngerar, 1, 5);
    raiz->addLayout(campos);
    // The grid methods use these column numbers directly: 0 for the instalment, 1 for the issue
    // date, 2 for the due date, 3 for the days and 4 for the value.
    grdparcelas = new QTableWidget(0, 5, this);
    grdparcelas->setObjectName(QStringLiteral("grdparcelas"));
    grdparcelas->setHorizontalHeaderLabels({QStringLiteral("Parc."), QStringLiteral("Emissão"),
                                            QStringLiteral("Vencto"), QStringLiteral("Dias"),
                                            QStringLiteral("Valor")});
    grdparcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdparcelas->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    raiz->addWidget(grdparcelas);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total do Crediário==>")));
    lbltotal_crediario = new QLabel;
    lbltotal_crediario->setObjectName(QStringLiteral("lbltotal_crediario"));
    totais->addWidget(lbltotal_crediario);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Total do Cupom ==>")));
    lbltotal_cupom = new QLabel;
    lbltotal_cupom->setObjectName(QStringLiteral("lbltotal_cupom"));
    totais->addWidget(lbltotal_cupom);
    raiz->addLayout(totais);
    auto* botoes = new QHBoxLayout;
    btngravar = new QPushButton(QStringLiteral("Gravar"));
    btngravar->setObjectName(QStringLiteral("btngravar"));
    btnlimpar = new QPushButton(QStringLiteral("Limpar"));
    btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
    btnsair = new QPushButton(QStringLiteral("Sair"));
    btnsair->setObjectName(QStringLiteral("btnsair"));
    for (auto* b : {btngravar, btnlimpar, btnsair}) {
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // gerar and gravar can leave by throwing Abort, so the slots call them through executa instead
    // of directly.
    connect(btngerar, &QPushButton::clicked, this, [this] { executa([this] { gerar(); }); });
    connect(btngravar, &QPushButton::clicked, this, [this] { executa([this] { gravar(); }); });
    connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpar(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    // The typed code is checked when the field is left (Enter or Tab).
    connect(edtcondicao, &QLineEdit::editingFinished, this,
            [this] { executa([this] { confereCondicao(); }); });
    defineTecla(Qt::Key_F4, [this] {
        if (focusWidget() == edtcondicao) {
            consultaCondicao();
        }
    });
    defineTecla(Qt::Key_F3, [this] {
        if (focusWidget() == edtcondicao) {
            cadastraCondicao();
        }
    });
    // This signal also fires for cells changed by code; preenchendo_ is what lets the handler tell
    // those from typing.
    connect(grdparcelas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        executa([this, item] { grade_celula_alterada(item); });
    });
    connect(grdparcelas, &QTableWidget::currentCellChanged, this,
            [this](int linha, int coluna, int linha_anterior, int) {
                executa([&] { grade_celula_atual(linha, coluna, linha_anterior); });
            });
    // Leaving the grid for another control of this window posts the row being typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // The new focus is null when the application loses it, and belongs to another window when
        // a message opens; neither posts the row. A cell editor counts as part of the grid, so
        // starting to type is not leaving it.
        if (agora && agora->window() == this && naGrade(antes) && !naGrade(agora)) {
            executa([this] { grade_posta_linha(); });
        } else if (agora && naGrade(agora) && !naGrade(antes) && grdparcelas->isVisible()) {
            // Entering the grid lands on "Vencto"; an empty grid starts a row.
            if (grdparcelas->rowCount() == 0) {
                executa([this] { grade_nova_linha(); });
            } else if (grdparcelas->currentColumn() < 2) {
                // With no current cell both row and column are -1, so the row is raised to 0
                // before the move.
                grdparcelas->setCurrentCell(std::max(0, grdparcelas->currentRow()), 2);
            }
        }
    });
}

// The date is invalid when the text in troca_ has neither accepted format.
QDate Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::emissao() const {
    return crediarioData(troca_.data_emissao_documento);
}

// Runs when the window is shown: it loads the customer, the balance and the coupon's total, then
// starts with an empty plan through limpar. A code of 1 or less, a missing row or a TIPO_CLIENTE
// other than "2" closes the window after a message.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::mostraCliente() {
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, "
                     "CI.NOME NOME_CIDADE, CI.ESTADO, CL.TIPO_CLIENTE, "
                     "CL.CLI_LIMITE_DEBITO_CREDIARIO FROM CAD_PESSOA CL "
                     "LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE "
                     "WHERE CL.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cliente_selecionado;
    st.execute();
    if (cliente_selecionado <= 1 || !st.next() ||
        st.field(7).asString().trimmed() != QLatin1String("2")) {
        mostra_mensagem(QStringLiteral("Cliente no Crediário não Informado. Verifique..."));
        // The close waits for the event loop, so that the handler that shows the window can finish
        // first.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    edtcliente->setText(QString::number(st.field(0).asInteger()));
    edtnome->setText(st.field(1).asString().trimmed());
    edtendereco->setText(st.field(2).asString().trimmed() + QStringLiteral(", ") +
                         st.field(3).asString().trimmed());
    edtbairro->setText(st.field(4).asString().trimmed());
    edtcidade->setText(st.field(5).asString().trimmed());
    edtestado->setText(st.field(6).asString().trimmed());
    const double limite = st.field(8).isNull() ? 0.0 : st.field(8).asDouble();
    st.close();
    // Off-line the debt cannot be read: no balance is shown.
    const bool mostra = limite > 0 && frente_caixa_on_line();
    double saldo = 0;
    if (mostra) {
        const double devido = arredonda_valor(calcula_saldo_devedor_cliente());
        // A limit of 500.00 with 120.00 owed leaves 380.00. Owing more than the limit gives 0.00,
        // not a negative balance.
        saldo = arredonda_valor(limite) > devido ? arredonda_valor(limite) - devido : 0.0;
    }
    lblsaldo_disponivel->setVisible(mostra);
    edtsaldo_disponivel->setVisible(mostra);
    edtsaldo_disponivel->setText(mostra_valor(saldo));
    db::ClientDataSet& cupom = dm_frente_caixa->cdscupom_fiscal;
    // A closed or empty dataset has no current row to read, so the total is then shown as zero.
    const db::Field* total_cupom =
        cupom.active() && !cupom.isEmpty() ? cupom.findField("TOTAL_CUPOM_FISCAL") : nullptr;
    lbltotal_cupom->setText(mostra_valor(total_cupom ? total_cupom->asFloat() : 0.0));
    limpar();
}

// Locking the three fields also empties them, because a registered condition replaces their
// values; unlocking leaves their content as it is.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::liberaCamposLivres(bool livres) {
    for (auto* e : {edtvencimento, edtparcelas, edtjuros}) {
        if (!livres) {
            e->clear();
        }
        e->setEnabled(livres);
    }
}

// Returns the window to an empty plan. The fields are unlocked, and the pending-row marks are
// dropped together with the instalments, since a mark left behind would point into whatever rows
// come next.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::limpar() {
    for (auto* e : {edtcondicao, edtdescricao_condicao, edtvencimento, edtparcelas, edtjuros}) {
        e->clear();
    }
    liberaCamposLivres(true);
    parcelas_.clear();
    linha_editada_ = -1;
    linha_nova_ = false;
    mostraParcelas();
    edtcondicao->setFocus();
}

// Loads a condition by its code. A known one locks the free fields; an unknown one clears the code
// and unlocks them, so that gerar then takes the free path.
bool Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::carregaCondicao(int codigo) {
    const std::optional<QString> descricao = crediarioDescricaoCondicao(codigo);
    if (!descricao) {
        edtcondicao->clear();
        edtdescricao_condicao->clear();
        liberaCamposLivres(true);
        return false;
    }
    edtcondicao->setText(QString::number(codigo));
    edtdescricao_condicao->setText(*descricao);
    liberaCamposLivres(false);
    return true;
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::confereCondicao() {
    // An empty or non-numeric text gives 0, which skips the test below and makes carregaCondicao
    // clear the condition and unlock the free fields.
    const int codigo = edtcondicao->text().trimmed().toInt();
    // Codes below 20 are the system's own conditions, never store credit.
    if (codigo > 0 && codigo < 20) {
        // Read for the message alone; a code that is not registered leaves the name out.
        const QString descricao = crediarioDescricaoCondicao(codigo).value_or(QString());
        edtcondicao->clear();
        edtdescricao_condicao->clear();
        liberaCamposLivres(true);
        mostra_mensagem(QStringLiteral("A Condição de Pagamento ") + descricao +
                        QStringLiteral(" não poderá ser usado no Crediário. Verifique..."));
        return;
    }
    carregaCondicao(codigo);
}

// Talks to the lookup window through shared variables: the description goes in by texto_retorno
// and the chosen code comes back in codigo_retorno.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::consultaCondicao() {
    aplica_origem_dados_frente_caixa();
    texto_retorno = edtdescricao_condicao->text();
    // Zeroed before the lookup opens, so that a code left from an earlier one is not taken for a
    // choice.
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral("Condição Pagamento Crediário");
    abreTela(QStringLiteral("frmcons_condicao_pagamento"), this);
    // Cleared as soon as the lookup returns, so that the filter does not reach the next window
    // that reads it.
    filtro_relatorio.clear();
    titulo_tela_atual = windowTitle();
    if (codigo_retorno != 0) {
        carregaCondicao(codigo_retorno);
    }
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::cadastraCondicao() {
    if (abre_cadastro_frente_caixa(QStringLiteral("frmcad_condicao_pagamento"), this)) {
        titulo_tela_atual = windowTitle();
    }
}

// A condition code above zero selects gerarCondicao, anything else gerarLivre. The pending-row
// marks go first because the rows are about to be rebuilt. If the operator keeps the existing
// instalments, the grid is redrawn from parcelas_, without any edit not yet posted.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gerar() {
    linha_editada_ = -1;
    linha_nova_ = false;
    if (edtcondicao->text().trimmed().toInt() > 0) {
        gerarCondicao();
    } else {
        gerarLivre();
    }
    mostraParcelas();
}

// The gate both generators pass before they touch parcelas_. Interest together with an existing
// surcharge ends in Abort; answering no to replacing the instalments gives false, and the caller
// returns with the old ones intact.
bool Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::podeGerar(double taxa,
                                                                  const QString& recusa) {
    // Interest on top of a surcharge the receipt already has is refused.
    if (taxa > 0 && troca_.percentual_acrescimo_cupom > 0) {
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado na tela "
                "Anterior.\r\r") +
            recusa);
        throw Abort();
    }
    if (!parcelas_.empty() &&
        !mostra_confirmacao(
            QStringLiteral("Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?"))) {
        grdparcelas->setFocus();
        return false;
    }
    return true;
}

// Builds equal instalments from the typed first due date, count and interest. All checks come
// before parcelas_ is cleared, so a refusal leaves the previous plan in place.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gerarLivre() {
    const double a = troca_.valor_total_documento;
    const QDate primeiro = crediarioData(edtvencimento->text());
    if (!primeiro.isValid()) {
        mostra_mensagem(QStringLiteral(
            "Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."));
        throw Abort();
    }
    const int n = edtparcelas->text().trimmed().toInt();
    if (verifica_valor_nao_informado(QStringLiteral("Quantidade de Parcelas"), n)) {
        edtparcelas->setFocus();
        throw Abort();
    }
    if (primeiro < emissao()) {
        mostra_mensagem(QStringLiteral(
            "Data do Vencimento não pode ser menor que a Data de Emissão. Verifique..."));
        throw Abort();
    }
    bool ok = true;
    double percentual =
        edtjuros->text().trimmed().isEmpty()
            ? 0.0
            : QString(edtjuros->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Text that is no number does not stop the generation: the field is cleared and the interest
    // counts as 0.
    if (!ok) {
        edtjuros->clear();
        percentual = 0;
    }
    if (!podeGerar(percentual,
                   QStringLiteral("Impossível Informar a Taxa de Juros Mensal. Verifique..."))) {
        return;
    }
    // The percent is applied once to the whole amount, whatever the number of instalments: 5
    // percent on 300.00 gives 15.00, so three instalments are 105.00 each.
    const double juros = arredonda_valor(a * percentual / 100.0);
    parcelas_.clear();
    double soma = 0;
    for (const QDate& d : vencimentos_parcelas_livres(primeiro, n)) {
        const double v = arredonda_valor((a + juros) / n);
        // Condition 0 with no description marks an instalment as free; gravar tests for that 0.
        parcelas_.push_back(
            {0, QString(), static_cast<int>(parcelas_.size()) + 1, emissao(), d, v});
        soma += v;
    }
    // The cents the division lost go to the last instalment.
    if (arredonda_valor(soma) != arredonda_valor(a + juros)) {
        // For 100.00 in three, 33.33 each adds up to 99.99 and the last becomes 33.34. For 200.00,
        // 66.67 each adds up to 200.01 and the last drops to 66.66.
        parcelas_.back().valor = arredonda_valor(parcelas_.back().valor + a + juros - soma);
    }
}

// Builds the instalments from the condition's rows, each giving a term in days and a percent of
// the amount. The rows are read in full before any value is worked out, because the financed
// amount depends on how many there are.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gerarCondicao() {
    double a = troca_.valor_total_documento;
    db::Connection& banco = obtem_conexao_frente_caixa();
    db::Statement cond(banco,
                       "SELECT CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, PERCENTUAL_JUROS\nFROM "
                       "CAD_CONDICAO_PAGAMENTO\n"
                       "WHERE EMPRESA = :EMPRESA\nAND CADASTRO = :CADASTRO");
    cond.param("EMPRESA") = empresa_atual;
    cond.param("CADASTRO") = edtcondicao->text().trimmed().toInt();
    cond.execute();
    // The condition is looked up again by the code in the field; without a row, the instalments
    // stay as they were.
    if (!cond.next()) {
        return;
    }
    const int codigo = cond.field(0).asInteger();
    const QString descricao = cond.field(1).asString();
    const QString tipo = cond.field(2).asString();
    const double taxa = cond.field(3).asDouble();
    cond.close();
    if (!podeGerar(
            taxa,
            QStringLiteral("Somente poderá ser usado uma Forma de Pagamento que não Possua Taxa de "
                           "Juros Mensal. Verifique..."))) {
        return;
    }
    db::Statement itens(
        banco,
        "SELECT EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL\nFROM "
        "CAD_IT_CONDICAO_PAGAMENTO\n"
        "WHERE EMPRESA = :EMPRESA\nAND CONDICAO_PAGAMENTO = :CONDICAO_PAGAMENTO\nORDER BY SEQ");
    itens.param("EMPRESA") = empresa_atual;
    itens.param("CONDICAO_PAGAMENTO") = codigo;
    itens.execute();
    std::vector<std::pair<int, double>> prazos;
    while (itens.next()) {
        prazos.emplace_back(itens.field(3).asInteger(), itens.field(4).asDouble());
    }
    // From here on the amount includes the interest, so the percents and the final adjustment both
    // work on the financed amount.
    if (taxa > 0) {
        a = valor_financiado_condicao(a, tipo, taxa, static_cast<int>(prazos.size()));
    }
    const bool inteiro = liga_empresa_frente_caixa("NAO_GERAR_TITULO_QUEBRADO");
    parcelas_.clear();
    double soma = 0;
    for (const auto& [prazo, percentual] : prazos) {
        double v = arredonda_valor(a * percentual / 100.0);
        // With this setting the cents are cut off, not rounded: three instalments of 33.33 percent
        // on 100.00 are 33 each, and the adjustment after the loop turns the last one into 34.00.
        if (inteiro) {
            v = std::trunc(a * percentual / 100.0);
        }
        // The term counts days from the issue date, not from the previous instalment.
        parcelas_.push_back({codigo, descricao, static_cast<int>(parcelas_.size()) + 1, emissao(),
                             emissao().addDays(prazo), v});
        soma += v;
    }
    // A condition without rows gives no instalments, and there is then no last one to adjust.
    // Otherwise the last takes the whole difference, whether it comes from rounding, from cut
    // cents or from percents that do not add up to 100.
    if (!parcelas_.empty() && arredonda_valor(soma) != arredonda_valor(a)) {
        parcelas_.back().valor = arredonda_valor(parcelas_.back().valor + a - soma);
    }
}

// Counts posted instalments only: a row still being edited is not in the sum. Rounding the result
// removes the residue of adding decimals in binary, so that it can be compared with other rounded
// amounts.
double Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::total() const {
    double t = 0;
    for (const Parcela& p : parcelas_) {
        t += p.valor;
    }
    return arredonda_valor(t);
}

// Redraws the whole grid from parcelas_, with grid row r showing parcelas_[r]. The posting code
// relies on that match. Text typed but not posted is lost.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::mostraParcelas() {
    preenchendo_ = true;
    grdparcelas->setRowCount(static_cast<int>(parcelas_.size()));
    for (int r = 0; r < static_cast<int>(parcelas_.size()); ++r) {
        const Parcela& p = parcelas_[r];
        // The days are worked out from the two dates each time and not taken from a stored number.
        const QStringList textos{QString::number(p.parcela), crediarioTextoData(p.emissao),
                                 crediarioTextoData(p.vencimento),
                                 QString::number(p.emissao.daysTo(p.vencimento)),
                                 mostra_valor(p.valor)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The instalment number and the issue date are set by the program, so their cells
            // cannot be edited.
            if (c < 2) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            grdparcelas->setItem(r, c, item);
        }
    }
    preenchendo_ = false;
    lbltotal_crediario->setText(mostra_valor(total()));
}

// Covers the grid, its viewport and an open cell editor, which are all descendants of the grid. A
// null pointer or an object that is no widget gives false.
bool Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::naGrade(QObject* alvo) const {
    auto* w = qobject_cast<QWidget*>(alvo);
    return w && (w == grdparcelas || grdparcelas->isAncestorOf(w));
}

// Writes one cell without waking grade_celula_alterada, creating the cell if it does not exist
// yet. Handlers use it to correct a cell while they are answering a change to it.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_texto(int linha, int coluna,
                                                                    const QString& texto) {
    const bool antes = preenchendo_;
    preenchendo_ = true;
    QTableWidgetItem* item = grdparcelas->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        if (coluna < 2) {
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        grdparcelas->setItem(linha, coluna, item);
    }
    item->setText(texto);
    // Puts back the earlier value instead of false, so that a call made during a larger fill does
    // not end the silence too soon.
    preenchendo_ = antes;
}

// Starts a row at the end of the grid. It exists only as cells until grade_posta_linha accepts it,
// so parcelas_ is one shorter than the grid in the meantime.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_nova_linha() {
    // Only one row can be pending, so the current one is posted first; if it is refused, no new
    // row is opened.
    if (!grade_posta_linha()) {
        return;
    }
    // The new number follows the highest one in use, so it does not depend on the order of the
    // rows.
    int maior = 0;
    for (const Parcela& p : parcelas_) {
        maior = std::max(maior, p.parcela);
    }
    const int linha = grdparcelas->rowCount();
    preenchendo_ = true;
    grdparcelas->setRowCount(linha + 1);
    preenchendo_ = false;
    grade_texto(linha, 0, QString::number(maior + 1));
    grade_texto(linha, 1, crediarioTextoData(emissao()));
    for (int c = 2; c < 5; ++c) {
        grade_texto(linha, c, QString());
    }
    // Marked before the move below, because setCurrentCell runs grade_celula_atual at once, and
    // that must find the new row as the pending one.
    linha_editada_ = linha;
    linha_nova_ = true;
    grdparcelas->setCurrentCell(linha, 2);
}

// Reacts to a cell typed by the operator and keeps the due date and the days in step: changing one
// rewrites the other from the issue date. The row becomes the pending one; nothing reaches
// parcelas_ here.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_celula_alterada(
    QTableWidgetItem* item) {
    // The corrections below go through grade_texto, which sets preenchendo_, so they return here
    // without starting the checks over.
    if (preenchendo_ || !item) {
        return;
    }
    const int linha = item->row();
    const QString texto = item->text().trimmed();
    const QDate inicio = crediarioData(
        grdparcelas->item(linha, 1) ? grdparcelas->item(linha, 1)->text() : QString());
    linha_editada_ = linha;
    switch (item->column()) {
        case 2: {
            // An emptied due date takes the days with it and gives no message; a missing date is
            // reported when the row is posted.
            if (texto.isEmpty()) {
                grade_texto(linha, 3, QString());
                return;
            }
            const QDate vencimento = crediarioData(texto);
            // A due date equal to the issue date is accepted and gives 0 days; an earlier one
            // empties both cells.
            if (vencimento.isValid() && vencimento >= inicio) {
                grade_texto(linha, 2, crediarioTextoData(vencimento));
                grade_texto(linha, 3, QString::number(inicio.daysTo(vencimento)));
                return;
            }
            grade_texto(linha, 2, QString());
            grade_texto(linha, 3, QString());
            mostra_mensagem(vencimento.isValid()
                                ? QStringLiteral("Data de Vencimento não pode ser menor que data "
                                                 "de Emissão. Verifique")
                                : QStringLiteral("Data do Vencimento do Título não informado ou "
                                                 "inválido. Verifique...\r") +
                                      texto);
            return;
        }
        case 3: {
            bool numero = false;
            const int dias = texto.toInt(&numero);
            // Typing 30 puts the due date 30 days after the issue date. Text that is no whole
            // number empties the days and sets the due date to the clock's current date.
            if (numero) {
                grade_texto(linha, 2, crediarioTextoData(inicio.addDays(dias)));
            } else {
                grade_texto(linha, 3, QString());
                grade_texto(linha, 2, crediarioTextoData(relogio().date()));
            }
            return;
        }
        case 4: {
            // Dots are removed as thousands separators and a zero is put in front, so "1.234,50"
            // is read from "01234,50" and an empty cell from "0".
            const std::optional<double> valor =
                ui::leNumero(QStringLiteral("0") + QString(texto).remove(QLatin1Char('.')));
            grade_texto(linha, 4, valor ? mostra_valor(*valor) : QString());
            return;
        }
        default:
            return;
    }
}

// Follows the current cell: it posts the row just left, steers away from the two fixed columns and
// fills an empty value with the amount still missing.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_celula_atual(int linha, int coluna,
                                                                           int linha_anterior) {
    if (preenchendo_ || linha < 0) {
        return;
    }
    if (linha_anterior >= 0 && linha != linha_anterior && linha_editada_ == linha_anterior) {
        // Kept beforehand because grade_posta_linha resets linha_nova_ whether it accepts the row
        // or drops it.
        const bool nova = linha_nova_;
        if (!grade_posta_linha() && nova) {
            return;  // the new row was dropped with its edit
        }
    }
    // "Parc." and "Emissão" are not typed: the focus goes on to "Vencto".
    if (coluna < 2) {
        // The grid is still changing its current cell while this signal runs, so the move waits
        // for the event loop. The row is checked again then, as it may have been removed
        // meanwhile.
        QTimer::singleShot(0, this, [this, linha] {
            if (linha < grdparcelas->rowCount()) {
                grdparcelas->setCurrentCell(linha, 2);
            }
        });
        return;
    }
    if (coluna != 4) {
        return;
    }
    const QTableWidgetItem* item = grdparcelas->item(linha, 4);
    // An empty cell, a missing one and 0,00 all count as no value; any other amount is left as
    // typed.
    const std::optional<double> valor = ui::leNumero(
        QStringLiteral("0") + (item ? item->text().remove(QLatin1Char('.')) : QString()));
    if (valor && arredonda_valor(*valor) != 0) {
        return;
    }
    // An empty value takes what the instalments still lack of the amount.
    const double falta = arredonda_valor(troca_.valor_total_documento - total());
    // With 300.00 to cover and two instalments of 100.00 posted, the cell is offered 100.00.
    if (falta > 0) {
        grade_texto(linha, 4, mostra_valor(falta));
        // grade_texto does not raise the change handler, so the row has to be marked here;
        // otherwise the filled value would not be posted.
        linha_editada_ = linha;
    } else {
        // Nothing is left to cover, so the focus goes on to saving once the current cell change is
        // over.
        QTimer::singleShot(0, btngravar, [this] { btngravar->setFocus(); });
    }
}

// The path of Enter through the grid: due date, days, value, then the due date of the next row,
// and after the last row the button that saves.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_proxima_coluna() {
    const int linha = grdparcelas->currentRow();
    const int coluna = grdparcelas->currentColumn();
    if (linha < 0) {
        return;
    }
    if (coluna < 4) {
        // From the two fixed columns this goes straight to the due date.
        grdparcelas->setCurrentCell(linha, std::max(2, coluna + 1));
        return;
    }
    if (linha + 1 < grdparcelas->rowCount()) {
        grdparcelas->setCurrentCell(linha + 1, 2);
        return;
    }
    // The last value typed: the row is posted and the focus goes on to "Gravar".
    grdparcelas->setCurrentCell(linha, 2);
    // A refused row keeps the focus away from the save button.
    if (grade_posta_linha()) {
        btngravar->setFocus();
    }
}

// Drops the pending edit without touching parcelas_. A new row is removed from the grid, while an
// existing one gets its last posted values back from the redraw.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_cancela_linha() {
    if (linha_nova_ && linha_editada_ >= 0 && linha_editada_ < grdparcelas->rowCount()) {
        preenchendo_ = true;
        grdparcelas->removeRow(linha_editada_);
        preenchendo_ = false;
    }
    linha_editada_ = -1;
    linha_nova_ = false;
    mostraParcelas();
}

// The one way for grid edits to enter parcelas_. It answers true when the row was posted, when
// nothing was pending or when an untouched new row was dropped, and false only when the row was
// refused and undone.
bool Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::grade_posta_linha() {
    // A cell still being typed is written to its row first.
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != grdparcelas && editor != grdparcelas->viewport() && naGrade(editor)) {
        // commitData is a protected slot of the view, so it is called by name. Writing the cell
        // runs grade_celula_alterada, which may mark the row as pending, so this has to come
        // before the marks are tested.
        QMetaObject::invokeMethod(grdparcelas, "commitData", Q_ARG(QWidget*, editor));
    }
    if (linha_editada_ < 0 || linha_editada_ >= grdparcelas->rowCount()) {
        linha_editada_ = -1;
        linha_nova_ = false;
        return true;
    }
    // Copied because both posting and cancelling reset linha_editada_.
    const int linha = linha_editada_;
    const auto texto = [this, linha](int coluna) {
        const QTableWidgetItem* item = grdparcelas->item(linha, coluna);
        return item ? item->text().trimmed() : QString();
    };
    // A new row nothing was typed in goes away quietly.
    if (linha_nova_ && texto(2).isEmpty() && texto(3).isEmpty() && texto(4).isEmpty()) {
        grade_cancela_linha();
        return true;
    }
    const QDate inicio = crediarioData(texto(1));
    const QDate vencimento = crediarioData(texto(2));
    const std::optional<double> valor =
        ui::leNumero(QStringLiteral("0") + QString(texto(4)).remove(QLatin1Char('.')));
    QString recusa;
    // The first missing item decides the message: issue date, due date, then a value that must
    // still be above zero after rounding.
    if (!inicio.isValid()) {
        recusa = QStringLiteral("Data da Emissão do Título não Informado. Verifique...");
    } else if (!vencimento.isValid()) {
        recusa = QStringLiteral("Data do Vencimento do Título não Informado. Verifique...");
    } else if (!valor || !(arredonda_valor(*valor) > 0)) {
        recusa = QStringLiteral("Valor do Título não Informado. Verifique...");
    }
    if (!recusa.isEmpty()) {
        // The row is undone before the message opens, so that no pending row is left while it is
        // on screen.
        grade_cancela_linha();
        mostra_mensagem(recusa);
        return false;
    }
    Parcela p;
    if (linha_nova_) {
        p.parcela = texto(0).toInt();
    } else {
        // Starts from the existing instalment, so its number, condition and description survive;
        // only the dates and the value are replaced.
        p = parcelas_[static_cast<std::size_t>(linha)];
    }
    p.emissao = inicio;
    p.vencimento = vencimento;
    p.valor = arredonda_valor(*valor);
    if (linha_nova_) {
        // A new row is the last in the grid, so adding it at the end keeps grid rows and indexes
        // of parcelas_ aligned.
        parcelas_.push_back(p);
    } else {
        parcelas_[static_cast<std::size_t>(linha)] = p;
    }
    linha_editada_ = -1;
    linha_nova_ = false;
    lbltotal_crediario->setText(mostra_valor(total()));
    return true;
}

// Handles keys pressed in the grid or in an open cell editor. Answering true keeps the key from
// the widget and from the dialog, so Enter moves through the cells instead of pressing a button.
bool Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && naGrade(alvo) && alvo != this) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool editor = alvo != grdparcelas && alvo != grdparcelas->viewport();
        switch (tecla->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                executa([this] { grade_proxima_coluna(); });
                return true;
            case Qt::Key_Delete:
                if (tecla->modifiers() & Qt::ControlModifier) {
                    return true;  // rows are not deleted here
                }
                break;
            case Qt::Key_Down:
                // Also true for an empty grid, where the current row is -1 and the row count 0, so
                // Down starts the first row.
                if (grdparcelas->currentRow() + 1 >= grdparcelas->rowCount()) {
                    executa([this] { grade_nova_linha(); });
                    return true;
                }
                // An open editor would keep the arrow key to itself, so the move to the next row
                // in the same column is made here.
                if (editor) {
                    grdparcelas->setCurrentCell(grdparcelas->currentRow() + 1,
                                                grdparcelas->currentColumn());
                    return true;
                }
                break;
            case Qt::Key_Up:
                if (editor && grdparcelas->currentRow() > 0) {
                    grdparcelas->setCurrentCell(grdparcelas->currentRow() - 1,
                                                grdparcelas->currentColumn());
                    return true;
                }
                break;
            default:
                // The value is read with its dots removed, so "1.5" would count as 15; typing the
                // dot as a comma gives "1,5" instead.
                if (editor && tecla->text() == QStringLiteral(".")) {
                    if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
                        e->insert(QStringLiteral(","));
                    }
                    return true;
                }
                break;
        }
    }
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

// Checks the plan and hands it over. A pending row is posted first, so that the totals include it.
// All refusals throw Abort before troca_ is changed, so the operator can correct the plan and save
// again.
void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gravar() {
    if (!grade_posta_linha()) {
        throw Abort();
    }
    if (parcelas_.empty()) {
        mostra_mensagem(QStringLiteral("Parcelas do Contas a Receber não Informado. Verifique..."));
        edtcondicao->setFocus();
        throw Abort();
    }
    const double soma = total();
    const double proposto = arredonda_valor(troca_.valor_total_documento);
    // With a surcharge already on the coupon, the instalments may equal the amount or stay below
    // it, but not add to it.
    if (troca_.percentual_acrescimo_cupom > 0 && soma > proposto) {
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado na tela "
                "Anterior.\r\rO Total de Parcelas no Crediário NÃO pode ser Maior que ") +
            mostra_valor(proposto) + QStringLiteral(" Reais. Verifique..."));
        throw Abort();
    }
    // Instalments above the amount add their difference; free ones below it keep the
    // coupon's interest.
    double acrescimo = 0;
    if (soma > proposto) {
        // Instalments of 315.00 for an amount of 300.00 make a surcharge of 15.00.
        acrescimo = arredonda_valor(soma - proposto);
    } else {
        const int atual = grdparcelas->currentRow();
        // The instalment of the current grid row decides whether the plan is free, and the last
        // one stands in when there is no valid current row. The list is not empty at this point,
        // so the last one exists.
        const Parcela& p = parcelas_[atual >= 0 && atual < static_cast<int>(parcelas_.size())
                                         ? static_cast<std::size_t>(atual)
                                         : parcelas_.size() - 1];
        db::ClientDataSet& cupom = dm_frente_caixa->cdscupom_fiscal;
        const db::Field* juros =
            cupom.active() && !cupom.isEmpty() ? cupom.findField("VALOR_JUROS") : nullptr;
        // Instalments made from a registered condition carry its code instead of 0 and leave the
        // surcharge at zero here.
        if (p.condicao == 0 && juros) {
            acrescimo = juros->asFloat();
        }
    }
    // A blocked customer or one over the store-credit limit is refused here too.
    if (liga_empresa_frente_caixa("CONSULTA_HISTORICO_CLIENTE") && frente_caixa_on_line() &&
        !situacao_financeira_permite_venda(cliente_selecionado, soma, 0, this)) {
        throw Abort();
    }
    // The instalment total replaces the document total, so it becomes the amount that the caller
    // gets back.
    troca_.valor_total_documento = soma;
    troca_.quantidade_parcelas_crediario = static_cast<int>(parcelas_.size());
    troca_.valor_acrescimo_crediario = acrescimo;
    // The dataset is built anew on each save, so rows from an earlier one are not carried over;
    // cds below refers to the one held by troca_.
    troca_.cds_parcelas_crediario = LinhasTroca(cria_parcelas_crediario());
    db::ClientDataSet& cds = *troca_.cds_parcelas_crediario;
    // One row for each instalment, in the order of parcelas_. The instalment number and the issue
    // date are not passed on.
    for (const Parcela& p : parcelas_) {
        cds.append();
        cds.fieldByName("VENCIMENTO").setValue(db::Value(p.vencimento));
        cds.fieldByName("VALOR").setValue(db::Value(p.valor));
        cds.fieldByName("CONDICAO_PAGAMENTO").setValue(db::Value(p.condicao));
        cds.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").setAsString(p.descricao);
        cds.post();
    }
    // Comes last, when the total, the count, the surcharge and the rows in troca_ are complete.
    confirma();
}

}  // namespace zx
