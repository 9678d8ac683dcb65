// The customer applied to the invoice header: the checks that may refuse it, then its
// identification, addresses, observations, discount and, for an NFS-e, the service nature
// of its state.

#include "sales/nota_fiscal_venda.h"

#include "sales/cabecalho_nota.h"
#include "sales/dados_cliente_nfe.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "sales/rotinas_venda.h"

#include <map>

namespace zx {
namespace {

const char* const kPedido =
    "SELECT P.ENDERECO_CLIENTE, P.NUMERO_ENDERECO_CLIENTE, P.BAIRRO_CLIENTE, P.CEP_CLIENTE, P.CIDADE_CLIENTE, "
    "P.NOME_CIDADE_CLIENTE, P.ESTADO_CLIENTE, E.CODIGO_ESTADO_IBGE, C.PAIS, PA.NOME, P.FONE_01_CLIENTE "
    "FROM MOV_PEDIDO_VENDA P LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE_CLIENTE "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO E ON E.ESTADO = P.ESTADO_CLIENTE "
    "LEFT OUTER JOIN CAD_PAIS PA ON PA.CADASTRO = C.PAIS WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO";

// The header's main-address columns, in the order the person's (and the order's) columns fill them.
const char* const kEndereco[] = {"ENDERECO_CLIENTE", "NUMERO_ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CEP_CLIENTE",
                                 "CIDADE_CLIENTE",   "NOME_CIDADE_CLIENTE",     "ESTADO_CLIENTE", "CODIGO_ESTADO_CLIENTE",
                                 "PAIS_CLIENTE",     "NOME_PAIS_CLIENTE",       "FONE_01_CLIENTE"};
const char* const kEnderecoPessoa[] = {"ENDERECO", "NUMERO_ENDERECO", "BAIRRO", "CEP", "CIDADE", "NOME_CIDADE",
                                       "ESTADO", "CODIGO_ESTADO_IBGE", "PAIS_PESSOA", "NOME_PAIS", "FONE_01"};
// Header column <- person column, delivery then billing.
const std::pair<const char*, const char*> kEntregaCobranca[] = {
    {"LOCAL_ENTREGA_CLIENTE", "CLI_LOCAL_ENTREGA"},
    {"NOME_LOCAL_ENTREGA", "CLI_NOME_LOCAL_ENTREGA"},
    {"ENDERECO_ENTREGA_CLIENTE", "CLI_ENDERECO_ENTREGA"},
    {"NUMERO_END_ENTREGA_CLIENTE", "CLI_NUMERO_ENDERECO_ENTREGA"},
    {"BAIRRO_ENTREGA_CLIENTE", "CLI_BAIRRO_ENTREGA"},
    {"CEP_ENTREGA_CLIENTE", "CLI_CEP_ENTREGA"},
    {"CIDADE_ENTREGA_CLIENTE", "CLI_CIDADE_ENTREGA"},
    {"NOME_CIDADE_ENTREGA_CLIENTE", "NOME_CIDADE_ENTREGA"},
    {"ESTADO_ENTREGA_CLIENTE", "ESTADO_ENTREGA"},
    {"CODIGO_ESTADO_ENTREGA_CLIENTE", "CODIGO_ESTADO_IBGE_ENTREGA"},
    {"PAIS_ENTREGA_CLIENTE", "PAIS_ENTREGA"},
    {"NOME_PAIS_ENTREGA_CLIENTE", "NOME_PAIS_ENTREGA"},
    {"CNPJ_CPF_LOCAL_ENTREGA_CLIENTE", "CLI_CNPJ_CPF_LOCAL_ENTREGA"},
    {"IE_LOCAL_ENTREGA_CLIENTE", "CLI_IE_LOCAL_ENTREGA"},
    {"FONE_LOCAL_ENTREGA", "CLI_FONE_LOCAL_ENTREGA"},
    {"ENDERECO_COBRANCA_CLIENTE", "CLI_ENDERECO_COBRANCA"},
    {"NUMERO_END_COBRANCA_CLIENTE", "CLI_NUMERO_ENDERECO_COBRANCA"},
    {"BAIRRO_COBRANCA_CLIENTE", "CLI_BAIRRO_COBRANCA"},
    {"CEP_COBRANCA_CLIENTE", "CLI_CEP_COBRANCA"},
    {"CIDADE_COBRANCA_CLIENTE", "CLI_CIDADE_COBRANCA"},
    {"NOME_CIDADE_COBRANCA_CLIENTE", "NOME_CIDADE_COBRANCA"},
    {"ESTADO_COBRANCA_CLIENTE", "ESTADO_COBRANCA"},
};
const char* const kNatureza[] = {"NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_NOTA_01",
                                 "LEGISLACAO", "OBSERVACAO_LEGISLACAO"};

QString empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

bool ligado(const char* coluna) { return empresa(coluna) == QLatin1String("2"); }

}  // namespace

QString obtem_consumidor_final_cliente(const QString& consumidor_final, const QString& cnpj_cpf) {
    if (!consumidor_final.isEmpty()) {
        return consumidor_final;
    }
    // A CPF as stored, with its punctuation, has 14 characters.
    return cnpj_cpf.size() == 14 ? QStringLiteral("2") : QStringLiteral("1");
}

QString obtem_tipo_ie_cliente(const QString& tipo_ie, const QString& ie_rg, const QString& cnpj_cpf) {
    if (!tipo_ie.isEmpty()) {
        return tipo_ie;
    }
    if (ie_rg == QLatin1String("ISENTO") || ie_rg == QLatin1String("ISENTA")) {
        return QStringLiteral("ISENTO");
    }
    return cnpj_cpf.size() == 14 ? QStringLiteral("NÃO CONTRIBUINTE") : QStringLiteral("CONTRIBUINTE");
}

void NotaFiscalVenda::carrega_inscricao_estadual_st() {
    db::ClientDataSet& n = cdsnota_fiscal_venda;
    auto st = le_linha_nota("SELECT INSCRICAO_ESTADUAL, LEGISLACAO FROM CAD_IT_EMPRESA_INSCRICAO WHERE EMPRESA = :EMPRESA AND ESTADO = :ESTADO",
                            {{"EMPRESA", db::Value(empresa_atual)}, {"ESTADO", n.fieldByName("ESTADO_CLIENTE").value()}});
    n.fieldByName("INSCRICAO_ESTADUAL_ST").setValue(st[QStringLiteral("INSCRICAO_ESTADUAL")]);
    n.fieldByName("LEGISLACAO_ST").setValue(st[QStringLiteral("LEGISLACAO")]);
}

void NotaFiscalVenda::esvazia_cliente() {
    db::ClientDataSet& n = cdsnota_fiscal_venda;
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
    for (const char* c : {"CLIENTE", "NOME_CLIENTE", "CNPJ_CPF_CLIENTE", "IE_RG_CLIENTE", "TIPO_IE"}) {
        n.fieldByName(c).setValue(db::Value());
    }
    for (const char* c : kEndereco) {
        n.fieldByName(c).setValue(db::Value());
    }
    for (const auto& [coluna, origem] : kEntregaCobranca) {
        if (qstrcmp(coluna, "NOME_LOCAL_ENTREGA") != 0 && qstrcmp(coluna, "FONE_LOCAL_ENTREGA") != 0) {
            n.fieldByName(coluna).setValue(db::Value());
        }
    }
    n.fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(0);
    if (modelo_documento_fiscal == QLatin1String("NFSe")) {
        for (const char* c : kNatureza) {
            n.fieldByName(c).setValue(db::Value());
        }
    }
}

bool NotaFiscalVenda::carrega_cliente(const QString& codigo) {
    const int cliente = (QStringLiteral("0") + codigo.trimmed()).toInt();
    if (!verifica_bloqueio_crediario_cliente(cliente)) {
        return false;
    }
    DadosClienteNfe p = le_dados_cliente_nfe(cliente);
    const auto t = [&p](const char* c) { return p.count(QString::fromLatin1(c)) ? p[QString::fromLatin1(c)].asString() : QString(); };
    const bool papel = t("TIPO_CLIENTE") == QLatin1String("2") || t("TIPO_FORNECEDOR") == QLatin1String("2") ||
                       t("TIPO_CONVENIO") == QLatin1String("2");
    if (p.empty() || !verifica_atualizacao_cadastro_cliente(cliente) || !papel) {
        esvazia_cliente();
        return false;
    }
    if (verifica_parametro_empresa(QStringLiteral("CONTROLA_DEVOLUCAO_VENDA")) &&
        consulta_devolucao_pendente_cliente(cliente, QStringLiteral("Quantidade")) > 0) {
        mostra_mensagem(QStringLiteral("O cliente possui uma NF-e de devolução (") +
                        QString::number(consulta_devolucao_pendente_cliente(cliente, QStringLiteral("Número"))) +
                        QStringLiteral(") que ainda não chegou no CD da Zentorix. A NF-e somente poderá ser emitida com a "
                                       "permissão de um Administrador."));
        if (!confirma_senha_prevencao()) {
            // Without an administrator the invoice starts over.
            if (limpa_nota) {
                limpa_nota();
            }
            throw Abort();
        }
    }
    verifica_ultima_compra_cliente(cliente);
    // Only an administrator who lets the sale through the financial situation is recorded.
    usuario_prevencao = 0;
    // The financial situation is looked at before the sale (never for the walk-in customer 1).
    if (ligado("CONSULTA_HISTORICO_CLIENTE") && cliente != 1) {
        cliente_selecionado = cliente;
        valor_venda_cheque = valor_venda_crediario = 0.01;
        situacao_financeira_na_venda = true;
        abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                           QStringLiteral("Consulta da Situação Financeira do Cliente"), nullptr);
        analisa_limite_crediario = analisa_limite_cheque = situacao_financeira_na_venda = false;
    }
    if (ligado("UTILIZA_NFE")) {
        const QString falta = dados_faltantes_cliente_nfe(p, true);
        if (!falta.isEmpty()) {
            cadastra_dados_faltantes_cliente_nfe(cliente, falta, nullptr);
            throw Abort();
        }
    }
    db::ClientDataSet& n = cdsnota_fiscal_venda;
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
    n.fieldByName("CLIENTE").setValue(db::Value(cliente));
    n.fieldByName("NOME_CLIENTE").setAsString(t("NOME"));
    n.fieldByName("CNPJ_CPF_CLIENTE").setAsString(t("CNPJ_CPF"));
    n.fieldByName("IE_RG_CLIENTE").setAsString(t("IE_RG"));
    n.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setAsString(obtem_consumidor_final_cliente(t("CONSUMIDOR_FINAL"), t("CNPJ_CPF")));
    n.fieldByName("TIPO_IE").setAsString(obtem_tipo_ie_cliente(t("TIPO_IE"), t("IE_RG"), t("CNPJ_CPF")));
    if (ligado("UTILIZA_ENDERECO_PEDIDO_VENDA")) {
        cdsit_nota_venda_produto.first();
        const int pedido = cdsit_nota_venda_produto.isEmpty() ? 0
                                                              : cdsit_nota_venda_produto.fieldByName("NUMERO_PEDIDO_IMPORTADO").asInteger();
        if (pedido < 1) {
            mostra_mensagem(QStringLiteral("O sistema está configurado para utilizar as informações do cliente do pedido de venda "
                                           "importado. Verifique..."));
            throw Abort();
        }
        db::Statement st(dm->Firebird, kPedido);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = pedido;
        st.execute();
        const bool achou = st.next();
        for (int i = 0; i < 11; ++i) {
            n.fieldByName(kEndereco[i]).setValue(achou ? st.field(i) : db::Value());
        }
        st.close();
    } else {
        for (int i = 0; i < 11; ++i) {
            n.fieldByName(kEndereco[i]).setValue(p[QString::fromLatin1(kEnderecoPessoa[i])]);
        }
    }
    for (const auto& [coluna, origem] : kEntregaCobranca) {
        n.fieldByName(coluna).setValue(p[QString::fromLatin1(origem)]);
    }
    QString observacao;
    const auto acrescenta = [&observacao](const QString& texto) { observacao = observacao.isEmpty() ? texto : observacao + QLatin1Char('\r') + texto; };
    if (empresa("IMPORTA_INFO_COMPRA_VENDA") == QLatin1String("2") && cdsit_nota_venda_referenciada.active()) {
        for (cdsit_nota_venda_referenciada.first(); !cdsit_nota_venda_referenciada.eof(); cdsit_nota_venda_referenciada.next()) {
            auto compra = le_linha_nota("SELECT NUMERO, OBSERVACAO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND CHAVE_ACESSO = :CHAVE",
                                   {{"EMPRESA", db::Value(empresa_atual)},
                                    {"CHAVE", db::Value(cdsit_nota_venda_referenciada.fieldByName("IDENTIFICACAO_ARQUIVO_XML")
                                                            .asString()
                                                            .remove(QLatin1Char(' ')))}});
            if (!compra.empty() && compra[QStringLiteral("NUMERO")].asInteger() > 0 &&
                !compra[QStringLiteral("OBSERVACAO")].asString().trimmed().isEmpty()) {
                observacao = QStringLiteral("REF.PEDIDO DE VENDA N ") + compra[QStringLiteral("NUMERO")].asString() + QLatin1Char('\r') +
                             compra[QStringLiteral("OBSERVACAO")].asString();
            }
        }
    }
    if (ligado("USA_PROXIMIDADE_CLIENTE_VENDA") && !t("CLI_PROXIMIDADE").trimmed().isEmpty()) {
        acrescenta(QStringLiteral("PROXIMIDADES..:  ") + t("CLI_PROXIMIDADE"));
    }
    if (ligado("USA_OBSERVACAO_CLIENTE_VENDA") && !t("CLI_OBSERVACAO").trimmed().isEmpty()) {
        acrescenta(t("CLI_OBSERVACAO"));
    }
    n.fieldByName("OBSERVACAO_EXTRA").setAsString(observacao);
    const double desconto = p[QStringLiteral("CLI_PERCENTUAL_DESCONTO_VENDA")].asDouble();
    n.fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(ligado("USA_DESCONTO_CLIENTE_VENDA") && desconto > 0 ? desconto : 0.0);
    n.fieldByName("USUARIO_SENHA_PREVENCAO").setValue(db::Value(usuario_prevencao));
    usuario_prevencao = 0;
    carrega_inscricao_estadual_st();
    if (modelo_documento_fiscal == QLatin1String("NFSe")) {
        const QString cfop = n.fieldByName("ESTADO_CLIENTE").asString() == empresa("ESTADO") ? empresa("CFOP_SERVICO_INTERNA")
                                                                                             : empresa("CFOP_SERVICO_EXTERNA");
        auto nat = le_linha_nota("SELECT CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, LEGISLACAO, DESCRICAO_LEGISLACAO FROM "
                            "CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                            {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(cfop)}});
        const char* const origem[] = {"CADASTRO", "DESCRICAO", "DESCRICAO_NOTA_FISCAL", "LEGISLACAO", "DESCRICAO_LEGISLACAO"};
        for (int i = 0; i < 5; ++i) {
            n.fieldByName(kNatureza[i]).setValue(nat.empty() ? db::Value() : nat[QString::fromLatin1(origem[i])]);
        }
    }
    return true;
}

}  // namespace zx
