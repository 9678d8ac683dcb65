/*
 * Provides the pieces a payment-condition window is put together from: lookups, checks on typed
 * cheques and codes, the cash tab, reads of conditions and accounts, and the filling of title
 * rows. A lookup exchanges its input and its answer with the opened screen through global
 * variables, so they are set just before the call and read just after it. The queries are limited
 * to the current company. A title row is appended first and may then be turned into an open one;
 * neither step posts it, which stays with the caller.
 */
#include "finance/receivables/condicao_pagamento_comum.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <utility>

namespace zx::financeiro {

int consulta_codigo(QWidget& janela, const QString& tela, const QString& descricao, const QString& filtro) {
    texto_retorno = descricao;
    // Zeroed before opening, so a lookup closed without a choice doesn't hand back the code of an
    // earlier one.
    codigo_retorno = 0;
    filtro_relatorio = filtro;
    origem_dados = QStringLiteral("Servidor");
    abreTela(tela, &janela);
    titulo_tela_atual = janela.windowTitle();
    restaura_tela(dm->Firebird, janela);
    return codigo_retorno;
}

bool outra_linha_igual(db::ClientDataSet& ds, std::initializer_list<const char*> campos) {
    db::ClientDataSet clone;
    clone.cloneCursor(ds);
    // SEQ is what tells the current row from the others, so it has to be unique within the table;
    // a row sharing it would be skipped as if it were the current one.
    const int seq = ds.fieldByName("SEQ").asInteger();
    for (clone.first(); !clone.eof(); clone.next()) {
        if (clone.fieldByName("SEQ").asInteger() == seq) {
            continue;
        }
        bool igual = true;
        // The fields have to match all together; one that differs is enough to let the row pass.
        for (const char* c : campos) {
            igual = igual && clone.fieldByName(c).value() == ds.fieldByName(c).value();
        }
        if (igual) {
            return true;
        }
    }
    return false;
}

// Nothing here returns after a failure. The checks rely on recusa leaving by an exception; one
// that came back would let the following checks run and report as well.
void confere_cheque_digitado(db::ClientDataSet& ds,
                             const std::function<void(const QString&)>& recusa) {
    if (ds.fieldByName("AGENCIA").asString().trimmed().isEmpty()) {
        recusa(QStringLiteral("Agência Bancária não Informado. Verifique..."));
    }
    if (ds.fieldByName("NUMERO_CONTA").asString().trimmed().isEmpty()) {
        recusa(QStringLiteral("Número da Conta Bancária não Informado. Verifique..."));
    }
    if (ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
        recusa(QStringLiteral("Número do Cheque não Informado. Verifique..."));
    }
    if (ds.fieldByName("VENCIMENTO").isNull()) {
        recusa(QStringLiteral("Data do Vencimento do Cheque não Informado. Verifique..."));
    }
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
        recusa(QStringLiteral("Valor do Cheque não Informado. Verifique..."));
    }
    if (ds.fieldByName("TITULAR").asString().trimmed().isEmpty()) {
        recusa(QStringLiteral("Nome do Títular do Cheque não Informado. Verifique..."));
    }
}

bool cheque_recebido_cadastrado(int banco, const QString& agencia, const QString& conta,
                                int numero) {
    // Existence is all that matters, so the query stops at the first match. The five values
    // together identify a cheque; the same cheque number on another account is a different one.
    db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 NUMERO FROM MOV_CHEQUE_RECEBIDO
WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO AND AGENCIA = :AGENCIA AND NUMERO_CONTA = :CONTA
  AND NUMERO_CHEQUE = :CHEQUE)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("BANCO") = banco;
    st.param("AGENCIA") = agencia;
    st.param("CONTA") = conta;
    st.param("CHEQUE") = numero;
    st.execute();
    return st.next();
}

ContaCadastro le_conta_cadastro(int conta) {
    db::Statement st(dm->Firebird, R"sql(SELECT DESCRICAO, AGENCIA, NUMERO_CONTA, TIPO_CONTA FROM CAD_CONTA
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = conta;
    st.execute();
    if (!st.next()) {
        return {};
    }
    // The values follow the column order of the SELECT and the member order of ContaCadastro;
    // changing either one alone would mix up the texts.
    return {true, st.field(0).asString(), st.field(1).asString(), st.field(2).asString(), st.field(3).asString()};
}

QWidget* com_botao_consulta(QLineEdit* codigo, const char* botao, std::function<void()> consulta) {
    // The new container takes the box's old parent, which has to be read before the box is moved
    // into it.
    auto* caixa = new QWidget(codigo->parentWidget());
    auto* linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    codigo->setParent(caixa);
    auto* b = new QToolButton(caixa);
    b->setObjectName(QString::fromLatin1(botao));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Consulta"));
    // Without focus of its own, the button doesn't pull the focus out of the code box when
    // clicked.
    b->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(codigo, 1);
    linha->addWidget(b);
    // The box is the connection's context object, so the handler goes away with it and can't use a
    // deleted pointer. The lookup is moved into the handler, which owns it from then on.
    QObject::connect(b, &QToolButton::clicked, codigo, [codigo, consulta = std::move(consulta)] {
        codigo->setFocus();
        ui::Janela::executa(consulta);
    });
    return caixa;
}

std::optional<int> codigo_digitado(QLineEdit* codigo) {
    bool ok = false;
    // A blank box gives "0" and "12" gives "012", read in base ten as 12. The prefix also makes a
    // signed text fail: "-5" becomes "0-5". A number too large for an int fails the same way.
    const int valor = (QStringLiteral("0") + codigo->text().trimmed()).toInt(&ok);
    if (ok) {
        return valor;
    }
    mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(codigo->text().trimmed()));
    codigo->setFocus();
    codigo->selectAll();
    return std::nullopt;
}

AbaDinheiro monta_aba_dinheiro(QTabWidget* abas, const char* nome, const QString& titulo,
                               std::function<void()> consulta) {
    auto* aba = new QWidget(abas);
    aba->setObjectName(QString::fromLatin1(nome));
    auto* g = new QGridLayout(aba);
    AbaDinheiro a;
    a.conta = edit_nomeado(aba, "edtconta_dinheiro");
    a.descricao = edit_nomeado(aba, "edtdescricao_conta_dinheiro", true);
    a.valor = edit_nomeado(aba, "edtvalor_dinheiro");
    g->addWidget(new QLabel(QStringLiteral("Conta"), aba), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição da Conta Bancária / Caixa"), aba), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), aba), 0, 2);
    g->addWidget(com_botao_consulta(a.conta, "sbconta_dinheiro", std::move(consulta)), 1, 0);
    g->addWidget(a.descricao, 1, 1);
    g->addWidget(a.valor, 1, 2);
    // The empty third row takes the spare height, which keeps the labels and boxes at the top of
    // the tab.
    g->setRowStretch(2, 1);
    abas->addTab(aba, titulo);
    return a;
}

GravacaoTitulos::GravacaoTitulos(const char* titulo, const char* cheque, const char* pagamento,
                                 std::function<int()> tela_cheque)
    : fonte_titulo(dm->Firebird, titulo), fonte_cheque(dm->Firebird, cheque), fonte_pagamento(dm->Firebird, pagamento) {
    // Each dataset keeps a pointer to the provider beside it in this object. The providers are
    // declared first, so they are destroyed after the datasets that use them, and a copy of the
    // object would still point into the original. The provider is set up before open, because the
    // empty query has to be in place by then.
    for (auto [p, ds] : {std::pair{&fonte_titulo, &titulos}, std::pair{&fonte_cheque, &cheques},
                         std::pair{&fonte_pagamento, &pagamentos}}) {
        p->setEmptySql();
        p->setBlankTextToNull(true);
        registra_historico_provider(*p);
        ds->setProvider(p);
        ds->open();
        registra_tratamento_erro(*ds);
    }
    audita_sob_tela(fonte_cheque, std::move(tela_cheque));
}

std::optional<CondicaoPagamento> le_condicao_pagamento(int codigo, db::Transaction* tx) {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO, TIPO_TAXA_JUROS, PERCENTUAL_JUROS
FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                     tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    // A code below 1 counts as no condition even if a row exists for it, so a blank code box, read
    // as 0, ends here.
    if (!st.next() || st.field(0).asInteger() < 1) {
        return std::nullopt;
    }
    CondicaoPagamento c;
    c.tipo_juros = st.field(1).asString();
    c.percentual_juros = st.field(2).asDouble();
    db::Statement it(dm->Firebird, R"sql(SELECT PRAZO, PERCENTUAL FROM CAD_IT_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CONDICAO_PAGAMENTO = :CONDICAO
ORDER BY SEQ)sql",
                     tx);
    it.param("EMPRESA") = empresa_atual;
    it.param("CONDICAO") = codigo;
    it.execute();
    // A condition without instalment rows is still returned, with prazos empty, and then produces
    // no instalments.
    while (it.next()) {
        c.prazos.push_back({it.field(0).asInteger(), it.field(1).asDouble()});
    }
    return c;
}

bool documento_tem_titulos(const DocumentoTitulos& d, db::Transaction* tx) {
    db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 NUMERO FROM MOV_CONTAS_RECEBER
WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
  AND NUMERO = :NUMERO AND SERIE = :SERIE)sql",
                     tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = d.caixa;
    st.param("DOCUMENTO") = d.documento;
    st.param("CLIENTE") = d.cliente;
    st.param("NUMERO") = d.numero;
    st.param("SERIE") = d.serie;
    st.execute();
    // The number found has to be at least 1, so a document numbered 0 is answered as having no
    // titles.
    return st.next() && st.field(0).asInteger() >= 1;
}

void acrescenta_titulo(db::ClientDataSet& t, const DocumentoTitulos& d, int parcela,
                       const QDate& vencimento, double valor, const char* forma_nfe) {
    t.append();
    t.fieldByName("EMPRESA") = empresa_atual;
    t.fieldByName("CAIXA") = d.caixa;
    t.fieldByName("DOCUMENTO") = d.documento;
    t.fieldByName("CLIENTE") = d.cliente;
    t.fieldByName("NUMERO") = d.numero;
    t.fieldByName("SERIE") = d.serie;
    t.fieldByName("PARCELA") = parcela;
    t.fieldByName("EMISSAO") = d.emissao;
    t.fieldByName("VENCIMENTO") = vencimento;
    // Rounded on the way in, so whatever later copies VALOR from the row, such as a balance or a
    // payment, gets the same cents.
    t.fieldByName("VALOR") = arredonda_valor(valor);
    t.fieldByName("PLANO_CONTAS") = d.plano_contas;
    t.fieldByName("CENTRO_CUSTO") = d.centro_custo;
    t.fieldByName("INSTRUCAO_COBRANCA") = d.instrucao_cobranca;
    t.fieldByName("VENDEDOR") = d.vendedor;
    t.fieldByName("REFERENCIA") = d.referencia;
    t.fieldByName("OBSERVACAO") = d.observacao;
    t.fieldByName("SITUACAO_TITULO") = dm->qryempresa.fieldByName("SITUACAO_TITULO").value();
    t.fieldByName("NUMERO_DOCUMENTO") = d.numero;
    t.fieldByName("FORMA_PAGAMENTO_NFE") = forma_nfe;
}

void deixa_titulo_em_aberto(db::ClientDataSet& t) {
    // Reads the value back from the row, so it has to run after acrescenta_titulo and before the
    // row is posted.
    const double v = t.fieldByName("VALOR").asFloat();
    t.fieldByName("SALDO") = v;
    t.fieldByName("SALDO_LIQUIDO") = v;
    t.fieldByName("ULTIMA_DATA_PAGAMENTO").clear();
    t.fieldByName("ENTRADA") = "1";
    t.fieldByName("A_VISTA") = "1";
}

}  // namespace zx::financeiro
