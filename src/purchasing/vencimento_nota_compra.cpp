// The purchase invoice's labels, payable titles and the cheque check of its deletion. The
// invoice is read again from the database: right after a save the window already shows a new
// invoice while numero_documento still holds the one just stored.

#include "purchasing/vencimento_nota_compra.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/cabecalho_nota.h"
#include "sales/repasse_titulos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <map>
#include <string>

namespace zx {
namespace {

const char* const kTelaEtiquetas = "frmmov_emissao_etiqueta_produto";
const char* const kTituloEtiquetas = "Emissão das Etiquetas dos Produtos";
const char* const kTelaCondicao = "frmmov_contas_pagar_condicao_pagamento";
const char* const kTituloCondicao = "Condição de Pagamento";
const char* const kTelaCheques = "frmcons_situacao_cheque_contas_pagar";

using LinhaNota = std::map<std::string, db::Value>;

// The stored header of the invoice with the sender's name; empty when there is none.
LinhaNota le_nota_compra(int numero) {
    db::Statement st(dm->Firebird, R"sql(SELECT N.NUMERO, N.STATUS, N.TIPO_NOTA_FISCAL, N.NATUREZA_OPERACAO,
       N.FORNECEDOR, P.NOME AS NOME_FORNECEDOR, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO,
       N.TOTAL_NOTA, N.PLANO_CONTAS, N.CENTRO_CUSTO, N.FORNECEDOR_CARTAO_BNDES,
       (SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA I
         WHERE I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO) AS ITENS
FROM MOV_NOTA_FISCAL_COMPRA N
LEFT JOIN CAD_PESSOA P ON P.CADASTRO = N.FORNECEDOR
WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO)sql",
                     dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    LinhaNota linha;
    if (st.next()) {
        for (int i = 0; i < st.fieldCount(); ++i) {
            linha[st.fieldName(i)] = st.field(i);
        }
    }
    return linha;
}

QString coluna_texto(const LinhaNota& l, const char* coluna) {
    const db::Value& v = l.at(coluna);
    return v.isNull() ? QString() : v.asString();
}

int coluna_inteiro(const LinhaNota& l, const char* coluna) {
    const db::Value& v = l.at(coluna);
    return v.isNull() ? 0 : v.asInteger();
}

// Both actions start on the invoice shown, or on the one just saved while the window already
// shows a new one (numbered by the generator).
int nota_escolhida(Tfrmmov_nota_fiscal_compra& janela) {
    if (janela.modo_inclusao() != 1) {
        numero_documento = janela.nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger();
    }
    return numero_documento;
}

// A stored invoice that is gone resets the window; a new one being typed is kept as it is.
void nota_inexistente(Tfrmmov_nota_fiscal_compra& janela, const QString& mensagem) {
    mostra_mensagem(mensagem);
    if (janela.modo_inclusao() == 0) {
        janela.btnlimparClick();
    }
}

bool tem_foco(Tfrmmov_nota_fiscal_compra& janela, const char* botao) {
    QWidget* b = janela.campo(QString::fromLatin1(botao));
    return b && QApplication::focusWidget() == b;
}

// The BNDES card operator the titles went to, written at once with its audit row.
void grava_fornecedor_cartao_bndes(Tfrmmov_nota_fiscal_compra& janela, int numero, int fornecedor) {
    NotaFiscalCompra& nf = janela.nota();
    db::ClientDataSet& cab = nf.cdsnota_fiscal_compra;
    if (janela.modo_inclusao() != 0 || cab.fieldByName("NUMERO").asInteger() != numero) {
        // The invoice just saved: shown as a stored one first, as a number typed would show it.
        auto* edtnumero = qobject_cast<QLineEdit*>(janela.campo(QStringLiteral("edtnumero")));
        edtnumero->setText(QString::number(numero));
        edtnumero->setModified(true);
        janela.edtnumeroExit();
        if (cab.fieldByName("NUMERO").asInteger() != numero) {
            return;
        }
    }
    janela.bloqueia_registro_nota();
    janela.registro().libera();
    cab.edit();
    cab.fieldByName("FORNECEDOR_CARTAO_BNDES").setValue(db::Value(fornecedor));
    cab.post();
    // Committed with its audit row, so that neither waits for another save or is lost on closing.
    nf.erro_gravacao = !salva_alteracoes(dm->Firebird, cab);
}

}  // namespace

bool nota_compra_gera_titulos(int empresa, int numero, const QString& tipo_nota, const QString& natureza) {
    const bool compra = tipo_nota == QLatin1String("Compra");
    db::Statement st(dm->Firebird,
                     compra ? R"sql(SELECT FIRST 1 I.SEQ
FROM MOV_IT_NOTA_FISCAL_COMPRA I
JOIN CAD_NATUREZA_OPERACAO N ON N.EMPRESA = I.EMPRESA AND N.CADASTRO = I.NATUREZA_OPERACAO
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO AND N.GERA_DUPLICATA = '2')sql"
                            : R"sql(SELECT CADASTRO
FROM CAD_NATUREZA_OPERACAO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO AND GERA_DUPLICATA = '2')sql",
                     dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa;
    if (compra) {
        st.param("NUMERO") = numero;
    } else {
        st.param("CADASTRO") = natureza;
    }
    st.execute();
    return st.next();
}

void btnetiquetasClick(Tfrmmov_nota_fiscal_compra& janela) {
    const LinhaNota nota = le_nota_compra(nota_escolhida(janela));
    if (nota.empty()) {
        nota_inexistente(janela, QStringLiteral("Nota Fiscal de Compra não Informado ou Inexistente. Verifique..."));
        return;
    }
    db::ClientDataSet& itens = janela.nota().cdsit_nota_fiscal_compra;
    if (itens.state() == db::ClientDataSet::State::Edit || itens.state() == db::ClientDataSet::State::Insert) {
        itens.cancel();
    }
    // The label window lists the stored lines.
    if (coluna_inteiro(nota, "ITENS") == 0) {
        nota_inexistente(janela, QStringLiteral("Não Existem Produtos Selecionados. Verifique..."));
        return;
    }
    numero_nota_compra_etiqueta = coluna_inteiro(nota, "NUMERO");
    abre_tela_ou_avisa(QString::fromLatin1(kTelaEtiquetas), QString::fromUtf8(kTituloEtiquetas), &janela);
    numero_nota_compra_etiqueta = 0;
}

void btnvencimentoClick(Tfrmmov_nota_fiscal_compra& janela) {
    const bool foco = tem_foco(janela, "btnvencimento");
    const int numero = nota_escolhida(janela);
    const LinhaNota nota = le_nota_compra(numero);
    if (nota.empty()) {
        nota_inexistente(janela,
                         QStringLiteral("Nota Fiscal de Compra do Remetente não Informado ou Inexistente. Verifique..."));
        return;
    }
    const QString status = coluna_texto(nota, "STATUS");
    if (status != QStringLiteral("Lançada")) {
        if (foco) {
            mostra_mensagem(QStringLiteral("Nota Fiscal ") + status +
                            QStringLiteral(". Somente é possível Gerar o Contas a Pagar para as Notas Fiscais com "
                                           "Status \"Lançada\""));
            janela.focaCampo(QStringLiteral("edtnumero"));
        }
        return;
    }
    if (!nota_compra_gera_titulos(empresa_atual, numero, coluna_texto(nota, "TIPO_NOTA_FISCAL"),
                                  coluna_texto(nota, "NATUREZA_OPERACAO"))) {
        if (foco) {
            janela.selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::NotaFiscal);
            janela.focaCampo(QStringLiteral("edtmodelo_documento_fiscal"));
        }
        return;
    }
    // The card operator handed back is stored at once; changes still being typed must not go
    // with it, nor be lost, so they are saved or dropped first.
    if (janela.modo_inclusao() == 0 && janela.nota().pendente()) {
        mostra_mensagem(QStringLiteral("Existem Alterações não Gravadas na Nota Fiscal de Compra. Grave ou Cancele as "
                                       "Alterações antes de Gerar o Contas a Pagar."));
        return;
    }
    tipo_documento = QStringLiteral("NF");
    fornecedor_selecionado = coluna_inteiro(nota, "FORNECEDOR");
    if (dm->qryempresa.fieldByName("UTILIZA_COMPRA_CARTAO_BNDES").asString() == QLatin1String("2")) {
        codigo_registro_atual = numero;
    }
    numero_documento = coluna_inteiro(nota, "NUMERO_NOTA_FISCAL");
    serie_documento = coluna_texto(nota, "SERIE_NOTA_FISCAL");
    const db::Value& emissao = nota.at("EMISSAO");
    data_emissao_documento = emissao.isNull() ? QString() : emissao.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    valor_total_documento = nota.at("TOTAL_NOTA").isNull() ? 0.0 : nota.at("TOTAL_NOTA").asDouble();
    historico_titulo = QStringLiteral("NF ") + QString::number(numero_documento);
    observacao_documento = QString::number(fornecedor_selecionado) + QLatin1Char('-') + coluna_texto(nota, "NOME_FORNECEDOR");
    descricao_titulo = coluna_texto(nota, "PLANO_CONTAS");
    centro_custo_selecionado = coluna_inteiro(nota, "CENTRO_CUSTO");
    fornecedor_cartao_bndes = coluna_inteiro(nota, "FORNECEDOR_CARTAO_BNDES");
    const int antes = fornecedor_cartao_bndes;
    if (!abre_tela_ou_avisa(QString::fromLatin1(kTelaCondicao), QString::fromUtf8(kTituloCondicao), &janela)) {
        return;
    }
    if (fornecedor_cartao_bndes > 0 && fornecedor_cartao_bndes != antes) {
        grava_fornecedor_cartao_bndes(janela, numero, fornecedor_cartao_bndes);
    }
}

bool verifica_cheques_exclusao_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& cab = janela.nota().cdsnota_fiscal_compra;
    // The deletion goes on with the entry's number; the cheque window reads the document's.
    const int entrada = numero_documento;
    tipo_documento = QStringLiteral("NF");
    fornecedor_selecionado = cab.fieldByName("FORNECEDOR").asInteger();
    numero_documento = cab.fieldByName("NUMERO_NOTA_FISCAL").asInteger();
    serie_documento = cab.fieldByName("SERIE_NOTA_FISCAL").asString();
    tipo_movimento_cheque = QStringLiteral("Compra/Despesa");
    confirmado = false;
    const bool aberta = abreTela(QString::fromLatin1(kTelaCheques), &janela);
    numero_documento = entrada;
    if (!aberta) {
        // The deletion waits for the cheques' answer; without that window it cannot go on.
        mostra_mensagem(QStringLiteral("A tela de Situação dos Cheques não está disponível nesta versão do sistema. "
                                       "Não é possível excluir a Nota Fiscal. Verifique..."));
        return false;
    }
    return confirmado;
}

}  // namespace zx
