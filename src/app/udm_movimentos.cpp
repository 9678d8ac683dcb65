// Movement datasets of the data module that several windows fill and save.
#include "app/udm.h"

#include "common/historico.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/error.h"

namespace zx {
namespace {

// The titles of one receivable document, with the names its codes stand for.
const char* const kContasReceber =
    "SELECT R.*, C.NOME NOME_CLIENTE, P.DESCRICAO DESCRICAO_PLANO_CONTAS, "
    "CC.DESCRICAO DESCRICAO_CENTRO_CUSTO, I.DESCRICAO DESCRICAO_INSTRUCAO_COBRANCA, "
    "V.NOME NOME_VENDEDOR, CV.NOME NOME_CONVENIO "
    "FROM MOV_CONTAS_RECEBER R "
    "LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = R.CLIENTE "
    "LEFT OUTER JOIN CAD_PLANO_CONTAS P ON P.EMPRESA = R.EMPRESA AND P.CADASTRO = R.PLANO_CONTAS "
    "LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = R.EMPRESA AND CC.CADASTRO = R.CENTRO_CUSTO "
    "LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA I ON I.EMPRESA = R.EMPRESA AND I.CADASTRO = R.INSTRUCAO_COBRANCA "
    "LEFT OUTER JOIN CAD_PESSOA V ON V.CADASTRO = R.VENDEDOR "
    "LEFT OUTER JOIN CAD_PESSOA CV ON CV.CADASTRO = R.CONVENIO "
    "WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO AND R.CLIENTE = :CLIENTE "
    "AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE ORDER BY R.PARCELA";

// PARCELA narrows this to the rows of a single title, so the parameter has to change with the
// title. The outer joins keep a row whose FORMA_PAGAMENTO or CONTA is null or matches nothing; its
// description then comes back null.
const char* const kItContasReceber =
    "SELECT I.*, F.DESCRICAO DESCRICAO_FORMA_PAGAMENTO, C.DESCRICAO DESCRICAO_CONTA "
    "FROM MOV_IT_CONTAS_RECEBER I "
    "LEFT OUTER JOIN CAD_FORMA_PAGAMENTO F ON F.EMPRESA = I.EMPRESA AND F.CADASTRO = I.FORMA_PAGAMENTO "
    "LEFT OUTER JOIN CAD_CONTA C ON C.EMPRESA = I.EMPRESA AND C.CADASTRO = I.CONTA "
    "WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA AND I.DOCUMENTO = :DOCUMENTO AND I.CLIENTE = :CLIENTE "
    "AND I.NUMERO = :NUMERO AND I.SERIE = :SERIE AND I.PARCELA = :PARCELA ORDER BY I.SEQ";

// Bank and city are matched by CADASTRO alone, the account by company as well. With inner joins a
// cheque lacking one of the three would vanish from the result.
const char* const kChequeRecebido =
    "SELECT CH.*, B.DESCRICAO NOME_BANCO, CI.NOME NOME_CIDADE, CO.DESCRICAO DESCRICAO_CONTA "
    "FROM MOV_CHEQUE_RECEBIDO CH "
    "LEFT OUTER JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO "
    "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CH.CIDADE "
    "LEFT OUTER JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA "
    "WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO";

// Each cheque once, however many payments it made.
const char* const kChequeRecebidoAux =
    "SELECT CH.* FROM MOV_CHEQUE_RECEBIDO CH "
    "WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO IN (SELECT I.CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_RECEBER I "
    "WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA AND I.DOCUMENTO = :DOCUMENTO AND I.CLIENTE = :CLIENTE "
    "AND I.NUMERO = :NUMERO AND I.SERIE = :SERIE AND I.PARCELA BETWEEN :PARCELA_INICIAL AND :PARCELA_FINAL "
    "AND I.CHEQUE_RECEBIDO > 0) ORDER BY CH.NUMERO";

// Keyed like the received cheques but without CAIXA, and with the supplier in place of the
// customer. BETWEEN includes both ends: 2 and 4 cover titles 2, 3 and 4, and equal values pick one
// title. The test above zero leaves out payments whose cheque number is null or 0.
const char* const kChequeEmitidoAux =
    "SELECT CH.* FROM MOV_CHEQUE_EMITIDO CH "
    "WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO IN (SELECT I.CHEQUE_EMITIDO FROM MOV_IT_CONTAS_PAGAR I "
    "WHERE I.EMPRESA = :EMPRESA AND I.DOCUMENTO = :DOCUMENTO AND I.FORNECEDOR = :FORNECEDOR "
    "AND I.NUMERO = :NUMERO AND I.SERIE = :SERIE AND I.PARCELA BETWEEN :PARCELA_INICIAL AND :PARCELA_FINAL "
    "AND I.CHEQUE_EMITIDO > 0) ORDER BY CH.NUMERO";

// The leading space lets this follow a table name directly, and whatever is added after it must
// bring its own space too. Column names carry no alias, so it suits queries on one table only.
const char* const kChaveCupom = " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO";

// A cheque changed from another window is audited under the cheque window's screen; the
// screen in use is back afterwards, whatever happened.
void auditaCheque(db::DeltaRecord& delta, db::UpdateKind kind, int telaCheque, const char* tabela) {
    // The initializer reads the current screen when volta is constructed, so the declaration must
    // stay ahead of the assignment below. The destructor puts it back on normal return and when a
    // history call throws.
    struct Volta {
        int tela = tela_sistema_atual;
        ~Volta() { tela_sistema_atual = tela; }
    } volta;
    tela_sistema_atual = telaCheque;
    monta_historico_alteracoes(delta);
    // The update kind is passed on as its integer value, so renumbering the enumerators would
    // change what the history receives.
    grava_historico_sistema(QString::fromLatin1(tabela), static_cast<int>(kind));
}

// Refused rows are shown and logged under the table the rows belong to.
void tratamentoErroTabela(db::ClientDataSet& ds, const char* tabela) {
    // Unlike the plain registration in liga, this one names the table, for datasets whose provider
    // goes by a different name.
    registra_tratamento_erro(ds, QString::fromLatin1(tabela));
}

}  // namespace

// Only wires things up: no dataset is opened here. Whoever opens one must first set the parameters
// named in its SQL. The handlers installed here run later, when a row is created or applied.
void Tdm::preparaMovimentos() {
    // The common setup of a provider and its dataset. The dataset receives the provider's address,
    // so both have to stay alive together. The flag is true for the main movement tables and false
    // for the _ESPELHO and _AUX ones.
    const auto liga = [](db::Provider& p, db::ClientDataSet& ds, const std::string& sql, bool brancoNulo) {
        p.setSql(sql);
        p.setBlankTextToNull(brancoNulo);
        ds.setProvider(&p);
        registra_tratamento_erro(ds);
    };
    liga(MOV_CHEQUE_RECEBIDO, cdscheque_recebido, kChequeRecebido, true);
    liga(MOV_CUPOM_FISCAL_REDUCAO_Z, cdscupom_fiscal_reducao_z,
         "SELECT * FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", true);
    liga(MOV_IT_CUPOM_FISCAL_REDUCAO_Z, cdsit_cupom_fiscal_reducao_z,
         "SELECT * FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ",
         true);
    liga(MOV_CONTAS_RECEBER, cdscontas_receber, kContasReceber, true);
    liga(MOV_IT_CONTAS_RECEBER, cdsit_contas_receber, kItContasReceber, true);
    // The std::string is needed for the concatenation: two plain character pointers cannot be
    // added.
    liga(MOV_CUPOM_FISCAL, cdscupom_fiscal, std::string("SELECT * FROM MOV_CUPOM_FISCAL") + kChaveCupom, true);
    liga(MOV_IT_CUPOM_FISCAL, cdsit_cupom_fiscal,
         std::string("SELECT * FROM MOV_IT_CUPOM_FISCAL") + kChaveCupom + " ORDER BY SEQ", true);
    // The key is written out with the P alias instead of using kChaveCupom, because the joined
    // table also has an EMPRESA column and an unqualified name would be ambiguous.
    liga(MOV_CUPOM_FISCAL_CONDICAO_PAGTO, cdscupom_fiscal_condicao_pagto,
         "SELECT P.*, C.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO P "
         "LEFT OUTER JOIN CAD_CONDICAO_PAGAMENTO C ON C.EMPRESA = P.EMPRESA AND C.CADASTRO = P.CONDICAO_PAGAMENTO "
         "WHERE P.EMPRESA = :EMPRESA AND P.CAIXA = :CAIXA AND P.ANO = :ANO AND P.NUMERO = :NUMERO "
         "ORDER BY P.CONDICAO_PAGAMENTO",
         true);
    liga(MOV_CUPOM_FISCAL_ESPELHO, cdscupom_fiscal_espelho,
         std::string("SELECT * FROM MOV_CUPOM_FISCAL_ESPELHO") + kChaveCupom, false);
    // CONDICAO_PAGAMENTO extends the coupon key, so an open brings the row of one payment
    // condition, not all those of the coupon.
    liga(MOV_CUPOM_FISCAL_PAGTO_ESPELHO, cdscupom_fiscal_pagto_espelho,
         std::string("SELECT * FROM MOV_CUPOM_FISCAL_PAGTO_ESPELHO") + kChaveCupom +
             " AND CONDICAO_PAGAMENTO = :CONDICAO_PAGAMENTO",
         false);
    liga(MOV_IT_CUPOM_FISCAL_ESPELHO, cdsit_cupom_fiscal_espelho,
         std::string("SELECT * FROM MOV_IT_CUPOM_FISCAL_ESPELHO") + kChaveCupom + " AND SEQ = :SEQ", false);
    liga(MOV_CUPOM_REDUCAO_Z_ESPELHO, cdscupom_reducao_z_espelho,
         "SELECT * FROM MOV_CUPOM_REDUCAO_Z_ESPELHO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", false);
    liga(MOV_IT_CUPOM_REDUCAO_Z_ESPELHO, cdsit_cupom_reducao_z_espelho,
         "SELECT * FROM MOV_IT_CUPOM_REDUCAO_Z_ESPELHO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ",
         false);

    // The cheque rows a settlement touched: written to the cheque tables, audited as the
    // cheque windows' changes, logged under the cheque tables.
    liga(MOV_CHEQUE_RECEBIDO_AUX, cdscheque_recebido_aux, kChequeRecebidoAux, false);
    // The rows are selected from MOV_CHEQUE_RECEBIDO while the provider carries the _AUX name, so
    // the table to update is stated explicitly.
    MOV_CHEQUE_RECEBIDO_AUX.setUpdateTableName("MOV_CHEQUE_RECEBIDO");
    // Comes after liga, which registers the same dataset without a table name; in the other order
    // the plain registration would be the last one made.
    tratamentoErroTabela(cdscheque_recebido_aux, "MOV_CHEQUE_RECEBIDO");
    // Runs for each row being applied. The handler leaves its bool argument untouched and only
    // adds the audit entry.
    MOV_CHEQUE_RECEBIDO_AUX.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind,
                                                    bool&) {
        auditaCheque(delta, kind, tela_cheque_recebido, "MOV_CHEQUE_RECEBIDO");
    };
    liga(MOV_CHEQUE_EMITIDO_AUX, cdscheque_emitido_aux, kChequeEmitidoAux, false);
    MOV_CHEQUE_EMITIDO_AUX.setUpdateTableName("MOV_CHEQUE_EMITIDO");
    tratamentoErroTabela(cdscheque_emitido_aux, "MOV_CHEQUE_EMITIDO");
    // Same arrangement for issued cheques; the screen and the table name must change together, or
    // the history would file the change under the wrong window.
    MOV_CHEQUE_EMITIDO_AUX.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        auditaCheque(delta, kind, tela_cheque_emitido, "MOV_CHEQUE_EMITIDO");
    };

    // Set up by hand instead of through liga, since this dataset has its own error handler and
    // packet size.
    MOV_REGISTRO_NF_DESTINADA.setSql(
        "SELECT * FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    cdsregistro_nf_destinada.setProvider(&MOV_REGISTRO_NF_DESTINADA);
    // Rows are fetched in packets of 30, not all at once on opening.
    cdsregistro_nf_destinada.setPacketRecords(30);
    // Shows the error text under a fixed heading that names the dataset; neither the row nor the
    // kind of update is used.
    cdsregistro_nf_destinada.onReconcileError = [](db::ClientDataSet&, const db::Error& e, db::UpdateKind) {
        mostra_mensagem(QStringLiteral("Erro ao gravar os dados de notas destinadas ao CNPJ da Empresa "
                                       "(\"dm.cdsregistro_nf_destinada\"): \n\n") +
                        e.message());
    };

    // The status is only a starting value: it is set when the row is created, so code that fills
    // the row afterwards can still replace it.
    cdscupom_fiscal_reducao_z.onNewRecord = [](db::ClientDataSet& z) {
        z.fieldByName("STATUS_ENVIO").setValue("Pendente");
    };
    // Only the insertion of a Z-reduction is audited; later changes are not.
    MOV_CUPOM_FISCAL_REDUCAO_Z.beforeUpdateRecord = [](db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind,
                                                       bool&) {
        if (kind == db::UpdateKind::Insert) {
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QString::fromStdString(p.name()), static_cast<int>(kind));
        }
    };
}

}  // namespace zx
