#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "pos/ucons_situacao_financeira_cliente.h"
#include "sales/rotinas_venda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zx {
namespace {

QString crediarioEmpresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

QDate crediarioData(const QString& texto) {
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(texto.trimmed(), formato);
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

}  // namespace

Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::
    Tfrmmov_cupom_fiscal_condicao_pagamento_crediario(TrocaPagamento troca, QWidget* parent)
    : JanelaPagamentoFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_condicao_pagamento_crediario"),
                                 std::move(troca), parent) {
    setWindowTitle(QStringLiteral("Condição de Pagamento no Crediário"));
    auto* raiz = new QVBoxLayout(this);
    lblcliente = new QLabel;
    lblcliente->setObjectName(QStringLiteral("lblcliente"));
    raiz->addWidget(lblcliente);
    auto* campos = new QGridLayout;
    const auto campo = [this, campos](const char* nome, const QString& rotulo, int coluna) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        campos->addWidget(new QLabel(rotulo), 0, coluna);
        campos->addWidget(e, 1, coluna);
        return e;
    };
    edtcondicao = campo("edtcondicao", QStringLiteral("Condição"), 0);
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
    grdparcelas = new QTableWidget(0, 5, this);
    grdparcelas->setObjectName(QStringLiteral("grdparcelas"));
    grdparcelas->setHorizontalHeaderLabels({QStringLiteral("Parc."), QStringLiteral("Emissão"),
                                            QStringLiteral("Vencto"), QStringLiteral("Dias"),
                                            QStringLiteral("Valor")});
    grdparcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grdparcelas);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total do Crediário==>")));
    lbltotal_crediario = new QLabel;
    lbltotal_crediario->setObjectName(QStringLiteral("lbltotal_crediario"));
    totais->addWidget(lbltotal_crediario);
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

    connect(btngerar, &QPushButton::clicked, this, [this] { executa([this] { gerar(); }); });
    connect(btngravar, &QPushButton::clicked, this, [this] { executa([this] { gravar(); }); });
    connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpar(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    // The typed code is checked when the field is left (Enter or Tab).
    connect(edtcondicao, &QLineEdit::editingFinished, this,
            [this] { executa([this] { confereCondicao(); }); });
}

QDate Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::emissao() const {
    return crediarioData(troca_.data_emissao_documento);
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::showEvent(QShowEvent* e) {
    JanelaPagamentoFrenteCaixa::showEvent(e);
    if (mostrada_) {
        return;
    }
    mostrada_ = true;
    executa([this] {
        db::Statement st(
            obtem_conexao_frente_caixa(),
            "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = cliente_selecionado;
        st.execute();
        if (cliente_selecionado <= 1 || !st.next() ||
            st.field(2).asString() != QLatin1String("2")) {
            mostra_mensagem(QStringLiteral("Cliente no Crediário não Informado. Verifique..."));
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        lblcliente->setText(QString::number(st.field(0).asInteger()) + QStringLiteral(" - ") +
                            st.field(1).asString());
        limpar();
    });
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::limpar() {
    for (auto* e : {edtcondicao, edtdescricao_condicao, edtvencimento, edtparcelas, edtjuros}) {
        e->clear();
    }
    for (auto* e : {edtvencimento, edtparcelas, edtjuros}) {
        e->setEnabled(true);
    }
    parcelas_.clear();
    mostraParcelas();
    edtcondicao->setFocus();
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::confereCondicao() {
    const int codigo = edtcondicao->text().trimmed().toInt();
    QString descricao;
    if (codigo > 0) {
        db::Statement st(obtem_conexao_frente_caixa(),
                         "SELECT DESCRICAO FROM CAD_CONDICAO_PAGAMENTO WHERE EMPRESA = :EMPRESA "
                         "AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            descricao = st.field(0).asString();
        }
    }
    // Codes below 20 are the system's own conditions, never store credit.
    if (codigo < 20 || descricao.isEmpty()) {
        if (codigo > 0 && codigo < 20) {
            mostra_mensagem(QStringLiteral("A Condição de Pagamento ") + descricao +
                            QStringLiteral(" não poderá ser usado no Crediário. Verifique..."));
        }
        edtcondicao->clear();
        edtdescricao_condicao->clear();
        for (auto* e : {edtvencimento, edtparcelas, edtjuros}) {
            e->setEnabled(true);
        }
        return;
    }
    edtdescricao_condicao->setText(descricao);
    for (auto* e : {edtvencimento, edtparcelas, edtjuros}) {
        e->clear();
        e->setEnabled(false);
    }
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gerar() {
    if (edtcondicao->text().trimmed().toInt() > 0) {
        gerarCondicao();
    } else {
        gerarLivre();
    }
    mostraParcelas();
}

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

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gerarLivre() {
    const double a = troca_.valor_total_documento;
    const QDate primeiro = crediarioData(edtvencimento->text());
    if (!primeiro.isValid()) {
        mostra_mensagem(QStringLiteral(
            "Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."));
        throw Abort();
    }
    const int n = edtparcelas->text().trimmed().toInt();
    if (n <= 0) {
        mostra_mensagem(QStringLiteral(
            "Quantidade de Parcelas não informado. Preencha o campo para poder salvar o "
            "registro..."));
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
    if (!ok) {
        edtjuros->clear();
        percentual = 0;
    }
    if (!podeGerar(percentual,
                   QStringLiteral("Impossível Informar a Taxa de Juros Mensal. Verifique..."))) {
        return;
    }
    const double juros = arredonda_valor(a * percentual / 100.0);
    parcelas_.clear();
    double soma = 0;
    for (const QDate& d : vencimentos_parcelas_livres(primeiro, n)) {
        const double v = arredonda_valor((a + juros) / n);
        parcelas_.push_back({0, QString(), d, v});
        soma += v;
    }
    // The cents the division lost go to the last instalment.
    if (arredonda_valor(soma) != arredonda_valor(a + juros)) {
        parcelas_.back().valor = arredonda_valor(parcelas_.back().valor + a + juros - soma);
    }
}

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
    if (taxa > 0) {
        a = valor_financiado_condicao(a, tipo, taxa, static_cast<int>(prazos.size()));
    }
    const bool inteiro = crediarioEmpresa("NAO_GERAR_TITULO_QUEBRADO") == QLatin1String("2");
    parcelas_.clear();
    double soma = 0;
    for (const auto& [prazo, percentual] : prazos) {
        double v = arredonda_valor(a * percentual / 100.0);
        if (inteiro) {
            v = std::trunc(a * percentual / 100.0);
        }
        parcelas_.push_back({codigo, descricao, emissao().addDays(prazo), v});
        soma += v;
    }
    if (!parcelas_.empty() && arredonda_valor(soma) != arredonda_valor(a)) {
        parcelas_.back().valor = arredonda_valor(parcelas_.back().valor + a - soma);
    }
}

double Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::total() const {
    double t = 0;
    for (const Parcela& p : parcelas_) {
        t += p.valor;
    }
    return arredonda_valor(t);
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::mostraParcelas() {
    grdparcelas->setRowCount(static_cast<int>(parcelas_.size()));
    const QDate e = emissao();
    for (int r = 0; r < static_cast<int>(parcelas_.size()); ++r) {
        const Parcela& p = parcelas_[r];
        const QStringList textos{QString::number(r + 1), e.toString(QStringLiteral("dd/MM/yyyy")),
                                 p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(e.daysTo(p.vencimento)), mostra_valor(p.valor)};
        for (int c = 0; c < textos.size(); ++c) {
            grdparcelas->setItem(r, c, new QTableWidgetItem(textos[c]));
        }
    }
    lbltotal_crediario->setText(mostra_valor(total()));
}

void Tfrmmov_cupom_fiscal_condicao_pagamento_crediario::gravar() {
    if (parcelas_.empty()) {
        mostra_mensagem(QStringLiteral("Parcelas do Contas a Receber não Informado. Verifique..."));
        edtcondicao->setFocus();
        throw Abort();
    }
    const double soma = total();
    const double proposto = arredonda_valor(troca_.valor_total_documento);
    if (troca_.percentual_acrescimo_cupom > 0 && soma > proposto) {
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado na tela "
                "Anterior.\r\rO Total de Parcelas no Crediário NÃO pode ser Maior que ") +
            mostra_valor(proposto) + QStringLiteral(" Reais. Verifique..."));
        throw Abort();
    }
    const double acrescimo = soma > proposto ? arredonda_valor(soma - proposto) : 0.0;
    valor_venda_crediario = soma;
    if (crediarioEmpresa("CONSULTA_HISTORICO_CLIENTE") == QLatin1String("2") &&
        !falha_conexao_servidor && !modo_off_line) {
        valor_venda_cheque = 0;
        // A blocked customer or one over the store-credit limit is refused here too.
        analisa_limite_crediario = true;
        situacao_financeira_na_venda = situacao_financeira_no_cupom = true;
        texto_retorno.clear();
        abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                           QStringLiteral("Consulta da Situação Financeira do Cliente"), this);
        analisa_limite_crediario = analisa_limite_cheque = false;
        situacao_financeira_na_venda = situacao_financeira_no_cupom = false;
        if (texto_retorno != QLatin1String("ok")) {
            valor_venda_crediario = 0;
            throw Abort();
        }
    }
    troca_.valor_total_documento = soma;
    troca_.quantidade_parcelas_crediario = static_cast<int>(parcelas_.size());
    troca_.valor_acrescimo_crediario = acrescimo;
    troca_.cds_parcelas_crediario = LinhasTroca(cria_parcelas_crediario());
    db::ClientDataSet& cds = *troca_.cds_parcelas_crediario;
    for (const Parcela& p : parcelas_) {
        cds.append();
        cds.fieldByName("VENCIMENTO").setValue(db::Value(p.vencimento));
        cds.fieldByName("VALOR").setValue(db::Value(p.valor));
        cds.fieldByName("CONDICAO_PAGAMENTO").setValue(db::Value(p.condicao));
        cds.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").setAsString(p.descricao);
        cds.post();
    }
    confirma();
}

}  // namespace zx
