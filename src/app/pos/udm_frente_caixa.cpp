/*
 * Wires the till's datasets to its local Firebird database and fills, numbers and totals coupon
 * rows while they are edited. The constructor only sets SQL, providers and event handlers;
 * DataModuleCreate connects later, and only on a till. A coupon header must be current before its
 * items or payment lines are appended, since these copy CAIXA, ANO and NUMERO from it. For
 * totalled coupons, posting an item first puts new sums in the shared totais_acumulados_cupom and
 * then writes them back to the header. Coupon numbers are read ahead and taken when the insert is
 * applied, while Z reductions take theirs at once.
 */
#include "app/pos/udm_frente_caixa.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/conexao_banco.h"
#include "common/formatacao.h"
#include "common/geradores.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/metadados_banco.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"

#include <QByteArray>

#include <initializer_list>
#include <vector>

namespace zx {
namespace {

// Amounts are stored as their two-decimal form (halves away from zero).
double duas_casas(double valor) {
    return formata_numero(valor, 2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// fieldByName is not const, so the cast lets callers that hold a const dataset read from it;
// nothing is written through it.
double numero(const db::ClientDataSet& ds, const char* campo) {
    return const_cast<db::ClientDataSet&>(ds).fieldByName(campo).asFloat();
}

}  // namespace

db::Value criptografa_texto_registro(const QString& texto) {
    // The cipher works on Windows-1252 bytes, the charset of the connection. An accented letter is
    // one byte there and two in UTF-8, so another encoding would give a different result for the
    // same text.
    const std::string bytes = db::toWin1252(texto);
    const QByteArray t = criptografa_texto(
        chave_hash_registro(), QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    // The result is handed on as raw bytes with its length, because enciphered text need not
    // consist of printable characters.
    return db::Value::bytes(t.toStdString());
}

Tdm_frente_caixa::Tdm_frente_caixa() {
    // Read committed, record version, no wait, as on the server.
    Firebird.defaultTransaction().setOptions(db::TransactionOptions{});
    // Stays ahead of dspempresa.setSql below, so that the company SQL with the joined descriptions
    // is the one left in force.
    prepara_linhas_sessao(dspempresa, qryempresa, dspparametro_sistema, qryparametro_sistema,
                          dspusuario_sistema, qryusuario_sistema);
    // The till's company row brings the descriptions of the codes its coupons write, as the
    // titles and settlements it makes show them.
    dspempresa.setSql(R"sql(SELECT E.*, FD.DESCRICAO DESCRICAO_FORMA_PAGTO_DINHEIRO,
 FC.DESCRICAO DESCRICAO_PAGTO_CHEQUE_CLIENTE, FCC.DESCRICAO DESCRICAO_PAGTO_CARTAO_CREDITO,
 FCD.DESCRICAO DESCRICAO_PAGTO_CARTAO_DEBITO, FVA.DESCRICAO DESCRICAO_PAGTO_ALIMENTACAO,
 FSC.DESCRICAO DESCRICAO_PAGTO_CARTAO_SCCARD, CC.DESCRICAO DESC_CENTRO_CUSTO_CUPOM_FISCAL,
 PV.DESCRICAO DESC_PLANO_CONTAS_CF_A_VISTA, PP.DESCRICAO DESC_PLANO_CONTAS_CF_A_PRAZO,
 IC.DESCRICAO DESC_INSTRUCAO_COBRANCA_ECF
FROM CAD_EMPRESA E
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FD ON FD.EMPRESA = E.CADASTRO AND FD.CADASTRO = E.FORMA_PAGAMENTO_DINHEIRO
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FC ON FC.EMPRESA = E.CADASTRO AND FC.CADASTRO = E.FORMA_PAGAMENTO_CHEQUE_CLIENTE
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FCC ON FCC.EMPRESA = E.CADASTRO AND FCC.CADASTRO = E.FORMA_PAGAMENTO_CARTAO_CREDITO
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FCD ON FCD.EMPRESA = E.CADASTRO AND FCD.CADASTRO = E.FORMA_PAGAMENTO_CARTAO_DEBITO
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FVA ON FVA.EMPRESA = E.CADASTRO AND FVA.CADASTRO = E.FORMA_PAGTO_VALE_ALIMENTACAO
LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FSC ON FSC.EMPRESA = E.CADASTRO AND FSC.CADASTRO = E.FORMA_PAGAMENTO_CARTAO_SCCARD
LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = E.CADASTRO AND CC.CADASTRO = E.CENTRO_CUSTO_CUPOM_FISCAL
LEFT OUTER JOIN CAD_PLANO_CONTAS PV ON PV.EMPRESA = E.CADASTRO AND PV.CADASTRO = E.PLANO_CONTAS_CF_VENDA_A_VISTA
LEFT OUTER JOIN CAD_PLANO_CONTAS PP ON PP.EMPRESA = E.CADASTRO AND PP.CADASTRO = E.PLANO_CONTAS_CF_VENDA_A_PRAZO
LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA IC ON IC.EMPRESA = E.CADASTRO AND IC.CADASTRO = E.INSTRUCAO_COBRANCA_ECF
WHERE E.CADASTRO = :CADASTRO)sql");
    // The outer join keeps the till's row even when CONTA is empty or matches no account; only the
    // description is then null.
    CAD_FRENTE_CAIXA.setSql(
        "SELECT F.*, C.DESCRICAO DESCRICAO_CONTA FROM CAD_FRENTE_CAIXA F "
        "LEFT OUTER JOIN CAD_CONTA C ON C.EMPRESA = F.EMPRESA AND C.CADASTRO = F.CONTA "
        "WHERE F.EMPRESA = :EMPRESA AND F.CADASTRO = :CADASTRO");
    cdsfrente_caixa.setProvider(&CAD_FRENTE_CAIXA);
    preparaCupom();
    preparaTitulos();
    preparaConsultas();
}

// These datasets only look things up, so they get no new-row, posting or error handlers here.
void Tdm_frente_caixa::preparaConsultas() {
    dspcondicao_pagamento.setSql(
        "SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO WHERE EMPRESA = :EMPRESA "
        "AND CADASTRO <= 19 AND INATIVO = '1'");
    qrycondicao_pagamento.setProvider(&dspcondicao_pagamento);
    dsppessoa_cartao_fidelidade.setSql(
        "SELECT I.CLIENTE FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE I "
        "LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE) "
        "WHERE I.NUMERO_CARTAO_FIDELIDADE = :NUMERO_CARTAO_FIDELIDADE");
    qrypessoa_cartao_fidelidade.setProvider(&dsppessoa_cartao_fidelidade);
    prepara_consultas_preco_quantidade(dspproduto_preco_por_quantidade,
                                       qryproduto_preco_por_quantidade,
                                       dspproduto_busca_percentual_desconto_por_quantidade,
                                       qryproduto_busca_percentual_desconto_por_quantidade);
}

namespace {

// The fields a row cannot be posted without; set on every open, as the fields are made then.
void exige(db::ClientDataSet& ds, std::initializer_list<const char*> campos) {
    // The names are copied into a vector because the handler runs long after the initializer list
    // is gone. Only the pointers are copied, so callers must pass string literals or other text
    // that outlives the dataset. The assignment replaces an afterOpen handler set earlier.
    ds.afterOpen = [nomes = std::vector<const char*>(campos)](db::ClientDataSet& d) {
        for (const char* c : nomes) {
            d.fieldByName(c).setRequired(true);
        }
    };
}

}  // namespace

// Prepares what a coupon's payment produces: titles, their settlements and customer cheques. No
// new-row handler is set here, so the code that appends a row has to fill its key columns itself.
void Tdm_frente_caixa::preparaTitulos() {
    // The customer, the seller and the agreement partner are each a person of their own.
    MOV_CONTAS_RECEBER.setSql(
        "SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, CL.NOME NOME_CLIENTE, R.NUMERO, "
        "R.SERIE, R.PARCELA, R.EMISSAO, R.VENCIMENTO, R.VALOR, R.PLANO_CONTAS, "
        "PC.DESCRICAO DESCRICAO_PLANO_CONTAS, R.CENTRO_CUSTO, "
        "CC.DESCRICAO DESCRICAO_CENTRO_CUSTO, R.INSTRUCAO_COBRANCA, "
        "IC.DESCRICAO DESCRICAO_INSTRUCAO_COBRANCA, R.VENDEDOR, VE.NOME NOME_VENDEDOR, "
        "R.CONVENIO, CV.NOME NOME_CONVENIO, R.REFERENCIA, R.OBSERVACAO, R.SALDO, "
        "R.SALDO_LIQUIDO, R.SITUACAO_TITULO, R.ENTRADA, R.A_VISTA, R.ULTIMA_DATA_PAGAMENTO, "
        "R.NUMERO_CARTAO_FIDELIDADE, R.PERCENTUAL_CARTAO_FIDELIDADE, "
        "R.SALDO_CARTAO_FIDELIDADE, R.STATUS_CARTAO_FIDELIDADE, R.NUMERO_DOCUMENTO "
        "FROM MOV_CONTAS_RECEBER R "
        "LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE "
        "LEFT OUTER JOIN CAD_PESSOA VE ON VE.CADASTRO = R.VENDEDOR "
        "LEFT OUTER JOIN CAD_PESSOA CV ON CV.CADASTRO = R.CONVENIO "
        "LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = R.EMPRESA "
        "AND PC.CADASTRO = R.PLANO_CONTAS "
        "LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = R.EMPRESA "
        "AND CC.CADASTRO = R.CENTRO_CUSTO "
        "LEFT OUTER JOIN CAD_INSTRUCAO_COBRANCA IC ON IC.EMPRESA = R.EMPRESA "
        "AND IC.CADASTRO = R.INSTRUCAO_COBRANCA "
        "WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO "
        "AND R.CLIENTE = :CLIENTE AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE "
        "ORDER BY R.PARCELA");
    // One open loads all instalments of a title, as PARCELA is not a parameter. People are joined
    // on CADASTRO alone, while the account plan, cost centre and billing instruction also match
    // EMPRESA; dropping that condition could repeat a title row for each company that uses the
    // same code.
    cdscontas_receber.setProvider(&MOV_CONTAS_RECEBER);
    // CONVENIO and OBSERVACAO are left out on purpose of the check: a title posts without them,
    // but not without a seller. The key columns are not checked here either.
    exige(cdscontas_receber, {"EMISSAO", "VENCIMENTO", "VALOR", "PLANO_CONTAS", "CENTRO_CUSTO",
                              "INSTRUCAO_COBRANCA", "VENDEDOR", "REFERENCIA", "SALDO",
                              "SALDO_LIQUIDO", "ENTRADA", "A_VISTA", "NUMERO_DOCUMENTO"});

    MOV_IT_CONTAS_RECEBER.setSql(
        "SELECT I.EMPRESA, I.CAIXA, I.DOCUMENTO, I.CLIENTE, I.NUMERO, I.SERIE, I.PARCELA, I.SEQ, "
        "I.DATA_PAGAMENTO, I.VALOR_PAGO, I.JUROS_PAGO, I.DESCONTO_CONCEDIDO, I.FORMA_PAGAMENTO, "
        "FP.DESCRICAO DESCRICAO_FORMA_PAGAMENTO, I.CONTA, CT.DESCRICAO DESCRICAO_CONTA, "
        "I.CHEQUE_RECEBIDO, I.OPERADORA_CARTAO "
        "FROM MOV_IT_CONTAS_RECEBER I "
        "LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FP ON FP.EMPRESA = I.EMPRESA "
        "AND FP.CADASTRO = I.FORMA_PAGAMENTO "
        "LEFT OUTER JOIN CAD_CONTA CT ON CT.EMPRESA = I.EMPRESA AND CT.CADASTRO = I.CONTA "
        "WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA AND I.DOCUMENTO = :DOCUMENTO "
        "AND I.CLIENTE = :CLIENTE AND I.NUMERO = :NUMERO AND I.SERIE = :SERIE "
        "AND I.PARCELA = :PARCELA ORDER BY I.SEQ");
    // PARCELA is a parameter here, so the dataset holds the settlements of one instalment at a
    // time and must be reopened for the next.
    cdsit_contas_receber.setProvider(&MOV_IT_CONTAS_RECEBER);
    // Interest and discount may stay empty; the date, the amount, the payment form and the account
    // may not.
    exige(cdsit_contas_receber, {"DATA_PAGAMENTO", "VALOR_PAGO", "FORMA_PAGAMENTO", "CONTA"});

    // The city is shown as its name and state together.
    MOV_CHEQUE_RECEBIDO.setSql(
        "SELECT Q.EMPRESA, Q.NUMERO, Q.BANCO, B.NOME NOME_BANCO, Q.AGENCIA, Q.NUMERO_CONTA, "
        "Q.NUMERO_CHEQUE, Q.EMISSAO, Q.VENCIMENTO, Q.VALOR, Q.CLIENTE, Q.NOME_CLIENTE, "
        "Q.ENDERECO_CLIENTE, Q.BAIRRO_CLIENTE, Q.CEP_CLIENTE, Q.CIDADE, "
        "CAST(CI.NOME || ' - ' || CI.ESTADO AS VARCHAR(55)) NOME_CIDADE, Q.CNPJ_CPF_CLIENTE, "
        "Q.IE_RG_CLIENTE, Q.FONE_01_CLIENTE, Q.CELULAR_CLIENTE, Q.TITULAR, Q.REFERENCIA, "
        "Q.OBSERVACAO, Q.STATUS, Q.CONTA, CT.DESCRICAO DESCRICAO_CONTA "
        "FROM MOV_CHEQUE_RECEBIDO Q "
        "LEFT OUTER JOIN CAD_BANCO B ON B.CADASTRO = Q.BANCO "
        "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = Q.CIDADE "
        "LEFT OUTER JOIN CAD_CONTA CT ON CT.EMPRESA = Q.EMPRESA AND CT.CADASTRO = Q.CONTA "
        "WHERE Q.EMPRESA = :EMPRESA AND Q.NUMERO = :NUMERO");
    // In SQL, joining text with a null gives null, so a cheque whose city is not found, or has no
    // state, shows no NOME_CIDADE at all instead of half a name.
    cdscheque_recebido.setProvider(&MOV_CHEQUE_RECEBIDO);
    // The customer's name is required but the CLIENTE code is not, so a cheque can be posted for
    // someone without a customer record.
    exige(cdscheque_recebido, {"BANCO", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO", "VALOR",
                               "NOME_CLIENTE", "CIDADE", "REFERENCIA", "STATUS", "CONTA"});

    for (db::ClientDataSet* ds : {&cdscontas_receber, &cdsit_contas_receber, &cdscheque_recebido}) {
        registra_tratamento_erro(*ds);
    }
}

// Sets up the coupon, its items and payments and the Z reductions. The handlers capture this,
// which holds because the datasets are members of this object and the class cannot be copied.
void Tdm_frente_caixa::preparaCupom() {
    MOV_CUPOM_FISCAL.setSql(
        "SELECT C.* FROM MOV_CUPOM_FISCAL C WHERE C.EMPRESA = :EMPRESA AND C.CAIXA = :CAIXA "
        "AND C.ANO = :ANO AND C.NUMERO = :NUMERO");
    cdscupom_fiscal.setProvider(&MOV_CUPOM_FISCAL);
    MOV_IT_CUPOM_FISCAL.setSql(
        "SELECT I.* FROM MOV_IT_CUPOM_FISCAL I WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA "
        "AND I.ANO = :ANO AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    cdsit_cupom_fiscal.setProvider(&MOV_IT_CUPOM_FISCAL);
    // The fields exist once the dataset opens; the aggregate is made over them then, once.
    cdsit_cupom_fiscal.afterOpen = [feito = false](db::ClientDataSet& ds) mutable {
        // The flag lives in the stored handler, so it stays set when the dataset is closed and
        // reopened for another coupon. Without it each open would add SEQUENCIA again.
        if (!feito) {
            ds.addAggregate("SEQUENCIA", "MAX(SEQ)");
            feito = true;
        }
    };
    MOV_CUPOM_FISCAL_CONDICAO_PAGTO.setSql(
        "SELECT P.* FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO P WHERE P.EMPRESA = :EMPRESA "
        "AND P.CAIXA = :CAIXA AND P.ANO = :ANO AND P.NUMERO = :NUMERO");
    cdscupom_fiscal_condicao_pagto.setProvider(&MOV_CUPOM_FISCAL_CONDICAO_PAGTO);
    MOV_CUPOM_FISCAL_REDUCAO_Z.setSql(
        "SELECT Z.* FROM MOV_CUPOM_FISCAL_REDUCAO_Z Z WHERE Z.EMPRESA = :EMPRESA "
        "AND Z.NUMERO = :NUMERO");
    cdscupom_fiscal_reducao_z.setProvider(&MOV_CUPOM_FISCAL_REDUCAO_Z);
    MOV_IT_CUPOM_FISCAL_REDUCAO_Z.setSql(
        "SELECT I.* FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z I WHERE I.EMPRESA = :EMPRESA "
        "AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    cdsit_cupom_fiscal_reducao_z.setProvider(&MOV_IT_CUPOM_FISCAL_REDUCAO_Z);

    cdscupom_fiscal.onNewRecord = [this](db::ClientDataSet&) { cdscupom_fiscalNewRecord(); };
    cdscupom_fiscal.beforePost = [this](db::ClientDataSet&) { cdscupom_fiscalBeforePost(); };
    // The number was read one ahead when the row was made; taking the generator now makes the
    // next coupon read the following one.
    MOV_CUPOM_FISCAL.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord&,
                                                 db::UpdateKind tipo, bool&) {
        // Only an insert takes a number; applying an edit must not use one up. With the generator
        // at 41 the new row got 42, this call moves the generator to 42 and the next coupon reads
        // 43. A coupon dropped before it is applied leaves no gap. ano_atual is the year set when
        // the row was made, so a sale that runs past midnight at the year's end still advances the
        // right year.
        if (tipo == db::UpdateKind::Insert) {
            gera_proximo_codigo_frente_caixa(Firebird, QStringLiteral("MOV_CUPOM_FISCAL"),
                                             ano_atual);
        }
    };
    cdsit_cupom_fiscal.onNewRecord = [this](db::ClientDataSet&) { cdsit_cupom_fiscalNewRecord(); };
    cdsit_cupom_fiscal.beforePost = [this](db::ClientDataSet&) { cdsit_cupom_fiscalBeforePost(); };
    cdsit_cupom_fiscal.afterPost = [this](db::ClientDataSet&) { cdsit_cupom_fiscalAfterPost(); };
    cdscupom_fiscal_condicao_pagto.onNewRecord = [this](db::ClientDataSet& ds) {
        // The other three key columns come from the current header row, so the coupon must already
        // be started when a payment line is appended.
        ds.fieldByName("EMPRESA").setValue(empresa_atual);
        for (const char* c : {"CAIXA", "ANO", "NUMERO"}) {
            ds.fieldByName(c).setValue(cdscupom_fiscal.fieldByName(c).value());
        }
    };
    cdscupom_fiscal_reducao_z.onNewRecord = [this](db::ClientDataSet&) {
        cdscupom_fiscal_reducao_zNewRecord();
    };
    cdsit_cupom_fiscal_reducao_z.onNewRecord = [this](db::ClientDataSet& ds) {
        ds.fieldByName("EMPRESA").setValue(empresa_atual);
        // The reduction's own row must be created first, since its number is drawn there and
        // copied to the lines here.
        ds.fieldByName("NUMERO").setValue(cdscupom_fiscal_reducao_z.fieldByName("NUMERO").value());
    };
    // The rows applied get their row hashes in the till database.
    for (db::Provider* p :
         {&MOV_CUPOM_FISCAL, &MOV_IT_CUPOM_FISCAL, &MOV_CUPOM_FISCAL_CONDICAO_PAGTO}) {
        // Only the header, item and payment providers get this handler; titles, settlements,
        // cheques and Z reductions are applied without it.
        p->afterApplyUpdates = [this](db::Provider&, db::ClientDataSet&) {
            grava_hash_registros_frente_caixa(Firebird);
        };
    }
    for (db::ClientDataSet* ds :
         {&cdsfrente_caixa, &cdscupom_fiscal, &cdsit_cupom_fiscal, &cdscupom_fiscal_condicao_pagto,
          &cdscupom_fiscal_reducao_z, &cdsit_cupom_fiscal_reducao_z}) {
        // Must run before the loop below, which wraps the onReconcileError handler in force at
        // that moment.
        registra_tratamento_erro(*ds);
    }
    // A refused coupon or item is announced three times before its message.
    for (db::ClientDataSet* ds : {&cdscupom_fiscal, &cdsit_cupom_fiscal}) {
        // The existing handler is copied into the lambda before the assignment replaces it, so
        // calling usual reaches the old one and does not recurse.
        ds->onReconcileError = [usual = ds->onReconcileError](
                                   db::ClientDataSet& d, const db::Error& e, db::UpdateKind k) {
            for (int i = 0; i < 3; ++i) {
                toca_aviso_sonoro();
            }
            usual(d, e, k);
        };
    }
}

// Fills a new coupon header. The printer is asked first, so that a failure aborts before a number
// is read or a field is written.
void Tdm_frente_caixa::cdscupom_fiscalNewRecord() {
    db::ClientDataSet& c = cdscupom_fiscal;
    // When the counters are ignored, the printer is not asked and numero_cupom_impressora keeps
    // its earlier value, which is still written to the row below.
    if (!ignora_contadores_cupom) {
        // An unset reader counts as a printer failure. Otherwise this clears an error left by an
        // earlier coupon, so that the test after the read sees only what this read reports.
        erro_impressora_fiscal = !le_contador_cupom_fiscal_impressora;
        if (!erro_impressora_fiscal) {
            contador_cupom_fiscal_impressora = le_contador_cupom_fiscal_impressora();
        }
        if (erro_impressora_fiscal) {
            cupom_interrompido = true;
            throw Abort();
        }
        // The leading zero makes an empty answer read as 0 and changes no number: "001234" still
        // gives 1234. The error flag is tested afterwards because the read itself may set it.
        const int coo = (QStringLiteral("0") + le_numero_cupom_impressora_fiscal()).toInt();
        if (erro_impressora_fiscal) {
            cupom_interrompido = true;
            throw Abort();
        }
        // A Daruma printer answers the coupon's own COO; the others the last one.
        numero_cupom_impressora =
            marca_impressora_fiscal == QLatin1String("DARUMA") ? coo : coo + 1;
        // Reached only when both reads succeeded; it clears the mark left by an earlier
        // interrupted coupon.
        cupom_interrompido = false;
    }
    // The clock is read once, so ANO, EMISSAO and HORA describe the same instant even around
    // midnight.
    const QDateTime agora = relogio();
    ano_atual = agora.date().year();
    // Only looks at the generator and adds one; the number is really taken in
    // MOV_CUPOM_FISCAL.beforeUpdateRecord.
    numero_cupom_frente_caixa =
        static_cast<int>(consulta_gerador_cupom_fiscal(Firebird, ano_atual)) + 1;

    // The seller and the customer are read through this connection, while the coupon number above
    // comes from the till's own Firebird.
    db::Connection& origem = obtem_conexao_frente_caixa();
    c.fieldByName("EMPRESA").setValue(empresa_atual);
    c.fieldByName("CAIXA").setAsString(numero_caixa);
    c.fieldByName("ANO").setValue(ano_atual);
    c.fieldByName("NUMERO").setValue(numero_cupom_frente_caixa);
    c.fieldByName("TIPO_DOCUMENTO").setAsString(tipo_documento_cupom);
    c.fieldByName("MARCA_IMPRESSORA_FISCAL").setAsString(marca_impressora_fiscal);
    c.fieldByName("MODELO_IMPRESSORA_FISCAL").setAsString(modelo_impressora_fiscal);
    c.fieldByName("TIPO_IMPRESSORA_FISCAL").setAsString(tipo_impressora_fiscal);
    c.fieldByName("NUMERO_SERIE_IMPRESSORA_FISCAL").setAsString(numero_serie_autorizado);
    c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero_cupom_impressora);
    // The printer gives its count so far, so this coupon is the next: 120 is stored as 121. A
    // count of 0 or less leaves the column unset.
    if (!ignora_contadores_cupom && contador_cupom_fiscal_impressora > 0) {
        c.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL")
            .setValue(contador_cupom_fiscal_impressora + 1);
    }
    // Only the first character is stored; an empty text stays empty.
    c.fieldByName("MF_ADICIONAL_IMPRESSORA_FISCAL").setAsString(mf_adicional_impressora.left(1));
    c.fieldByName("USUARIO_IMPRESSORA_FISCAL").setValue(numero_usuario_impressora);
    c.fieldByName("NUMERO_CAIXA_IMPRESSORA_FISCAL").setValue(numero_caixa_impressora);
    c.fieldByName("EMISSAO").setValue(agora.date());
    c.fieldByName("HORA").setValue(agora.time());

    {
        db::Statement v(origem,
                        "SELECT CADASTRO, NOME, VEN_COMISSAO FROM CAD_PESSOA "
                        "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) "
                        "AND CADASTRO = :CADASTRO");
        // A person with no VEN_EMPRESA is accepted for any company. If no row matches, the coupon
        // still starts, without seller, name and commission.
        v.param("EMPRESA") = empresa_atual;
        v.param("CADASTRO") = vendedor_cupom;
        v.execute();
        if (v.next()) {
            c.fieldByName("VENDEDOR").setValue(v.field(0));
            c.fieldByName("NOME_VENDEDOR").setValue(v.field(1));
            c.fieldByName("PERCENTUAL_COMISSAO").setValue(duas_casas(v.field(2).asDouble()));
        }
    }
    // These rates come from the company row, so qryempresa must be open with its row loaded before
    // such a coupon is started.
    if (tipo_documento_cupom == QLatin1String("RV")) {
        for (const char* aliquota : {"ALIQUOTA_ISS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"}) {
            c.fieldByName(aliquota).setValue(duas_casas(numero(qryempresa, aliquota)));
        }
    }
    c.fieldByName("STATUS").setAsString(QStringLiteral("Aberto"));
    // The item handlers test this value: "1" makes each posted item update the header totals,
    // while with "2" they leave them alone.
    c.fieldByName("CUPOM_FISCAL_TOTALIZADO")
        .setAsString(tipo_documento_cupom == QLatin1String("RV") ? QStringLiteral("1")
                                                                 : QStringLiteral("2"));
    c.fieldByName("RESGATE_CARTAO_FIDELIDADE").setAsString(QStringLiteral("1"));
    if (!observacao_documento.trimmed().isEmpty()) {
        c.fieldByName("OBSERVACAO").setAsString(observacao_documento);
    }

    // The customer's postcode comes with a later update.
    const bool tem_cep =
        verifica_campo_existe(origem, QStringLiteral("CAD_PESSOA"), QStringLiteral("CEP"));
    // Where the column is missing, a null is selected under the same name, so the read of CEP
    // below works on both forms of the table.
    db::Statement cl(origem,
                     std::string("SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.NUMERO_ENDERECO, "
                                 "P.BAIRRO, ") +
                         (tem_cep ? "P.CEP" : "CAST(NULL AS VARCHAR(10)) CEP") +
                         ", C.NOME NOME_CIDADE, C.ESTADO, P.CNPJ_CPF, P.IE_RG FROM CAD_PESSOA P "
                         "LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
                         "WHERE P.CADASTRO = :CADASTRO");
    cl.param("CADASTRO") = cliente_selecionado;
    cl.execute();
    // A code of 0 or less is treated as no customer, just like a missing row: the customer columns
    // stay unset and the sale goes on.
    if (cl.next() && cl.fieldByName("CADASTRO").asInteger() > 0) {
        const auto campo = [&cl](const char* nome) { return cl.fieldByName(nome).asString(); };
        c.fieldByName("CLIENTE").setValue(cl.fieldByName("CADASTRO"));
        c.fieldByName("NOME_CLIENTE").setAsString(campo("NOME"));
        // Street and number are stored as one text, so "Rua A" and "10" become "Rua A, 10".
        c.fieldByName("ENDERECO_CLIENTE")
            .setAsString(campo("ENDERECO") + QStringLiteral(", ") + campo("NUMERO_ENDERECO"));
        c.fieldByName("BAIRRO_CLIENTE").setAsString(campo("BAIRRO"));
        c.fieldByName("CEP_CLIENTE").setAsString(campo("CEP"));
        c.fieldByName("CIDADE_CLIENTE").setAsString(campo("NOME_CIDADE"));
        c.fieldByName("ESTADO_CLIENTE").setAsString(campo("ESTADO"));
        c.fieldByName("CNPJ_CPF_CLIENTE").setAsString(campo("CNPJ_CPF"));
        c.fieldByName("IE_RG_CLIENTE").setAsString(campo("IE_RG"));
    }
    cl.close();
    // This tests tipo_documento, the linked document, not tipo_documento_cupom, which was stored
    // above. A series that is not a whole number is stored as 0.
    if (!tipo_documento.trimmed().isEmpty()) {
        c.fieldByName("DOCUMENTO").setAsString(tipo_documento);
        c.fieldByName("SERIE_DOCUMENTO").setValue(serie_documento.trimmed().toInt());
        c.fieldByName("NUMERO_DOCUMENTO").setValue(numero_documento);
    }
}

// Runs on each post of the header, also those made by the item totals, so the enciphered columns
// follow their plain ones.
void Tdm_frente_caixa::cdscupom_fiscalBeforePost() {
    db::ClientDataSet& c = cdscupom_fiscal;
    c.fieldByName("NUMERO_SERIE_CRIPTOGRAFADO")
        .setValue(
            criptografa_texto_registro(c.fieldByName("NUMERO_SERIE_IMPRESSORA_FISCAL").asString()));
    // The date is enciphered in one fixed text form, because the result depends on every
    // character; another format would no longer match rows already stored.
    c.fieldByName("EMISSAO_CRIPTOGRAFADO")
        .setValue(criptografa_texto_registro(
            c.fieldByName("EMISSAO").value().asDate().toString(QStringLiteral("yyyy-MM-dd"))));
    c.fieldByName("TIPO_DOCUMENTO_CRIPTOGRAFADO")
        .setValue(criptografa_texto_registro(c.fieldByName("TIPO_DOCUMENTO").asString()));
    // A blank manual document stays null, so that only real series are suggested later.
    for (const char* campo : {"SERIE_DOC_NAO_FISCAL", "NUMERO_DOC_NAO_FISCAL"}) {
        if (c.fieldByName(campo).asString().trimmed().isEmpty()) {
            c.fieldByName(campo).clear();
        }
    }
}

void Tdm_frente_caixa::cdsit_cupom_fiscalNewRecord() {
    db::ClientDataSet& i = cdsit_cupom_fiscal;
    i.fieldByName("EMPRESA").setValue(empresa_atual);
    for (const char* c : {"CAIXA", "ANO", "NUMERO"}) {
        i.fieldByName(c).setValue(cdscupom_fiscal.fieldByName(c).value());
    }
    // The highest SEQ is used, not the number of items, so a removed line cannot cause a
    // duplicate: with 1 and 3 left the next is 4, where a count would give 3 again. With no items
    // the maximum is null and numbering starts at 1.
    const db::Value ultima = i.aggregateByName("SEQUENCIA").value();
    i.fieldByName("SEQ").setValue(ultima.isNull() ? 1 : ultima.asInteger() + 1);
    // The item handlers add only items in this state to the header totals.
    i.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
}

// Works out the header totals as they will be with this item, but only keeps them in
// totais_acumulados_cupom. The header is changed in the after-post step, so an item that fails to
// post leaves it as it was. The item's full amounts are added, not the difference from an earlier
// post.
void Tdm_frente_caixa::cdsit_cupom_fiscalBeforePost() {
    const db::ClientDataSet& c = cdscupom_fiscal;
    const db::ClientDataSet& i = cdsit_cupom_fiscal;
    if (const_cast<db::ClientDataSet&>(c).fieldByName("CUPOM_FISCAL_TOTALIZADO").asString() !=
            QLatin1String("1") ||
        const_cast<db::ClientDataSet&>(i).fieldByName("STATUS").asString() !=
            QLatin1String("Faturado")) {
        return;
    }
    // The slots before kTotalProduto are columns that header and item share by name, so each is a
    // plain sum. The product and service totals are left to the lines below, as an item's TOTAL
    // goes into just one of them.
    for (int k = 0; k < kTotalProduto; ++k) {
        totais_acumulados_cupom[k] =
            numero(c, kColunasTotaisCupom[k]) + numero(i, kColunasTotaisCupom[k]);
    }
    // A positive BASE_ISS makes the item a service. With 100 in products and 20 in services, a
    // service item of 30 gives 100 and 50; without BASE_ISS it would give 130 and 20.
    const bool servico = numero(i, "BASE_ISS") > 0;
    totais_acumulados_cupom[kTotalProduto] =
        numero(c, "TOTAL_PRODUTO") + (servico ? 0 : numero(i, "TOTAL"));
    totais_acumulados_cupom[kTotalServico] =
        numero(c, "TOTAL_SERVICO") + (servico ? numero(i, "TOTAL") : 0);
}

// Brings the header in line with the item just posted: one in state "Faturado" is added through
// the prepared sums, a "Cancelado" one is subtracted, and other states change nothing.
void Tdm_frente_caixa::cdsit_cupom_fiscalAfterPost() {
    db::ClientDataSet& c = cdscupom_fiscal;
    const db::ClientDataSet& i = cdsit_cupom_fiscal;
    if (c.fieldByName("CUPOM_FISCAL_TOTALIZADO").asString() != QLatin1String("1")) {
        return;
    }
    const QString status = const_cast<db::ClientDataSet&>(i).fieldByName("STATUS").asString();
    if (status == QLatin1String("Faturado")) {
        // Relies on the sums the before-post step made for this same item; nothing may change the
        // array or the header in between.
        c.edit();
        for (int k = 0; k < kTotalProduto; ++k) {
            c.fieldByName(kColunasTotaisCupom[k]).setValue(duas_casas(totais_acumulados_cupom[k]));
        }
        c.fieldByName("TOTAL_PRODUTO").setValue(duas_casas(totais_acumulados_cupom[kTotalProduto]));
        c.fieldByName("TOTAL_SERVICO").setValue(duas_casas(totais_acumulados_cupom[kTotalServico]));
        // Adds the unrounded sums and rounds once. In the example of 100 and 50 the coupon total
        // is 150.
        c.fieldByName("TOTAL_CUPOM_FISCAL")
            .setValue(duas_casas(totais_acumulados_cupom[kTotalProduto] +
                                 totais_acumulados_cupom[kTotalServico]));
        c.post();
    } else if (status == QLatin1String("Cancelado")) {
        // The before-post step skips cancelled items and leaves old sums in the array, so this
        // branch works from the header's stored values. It expects the item's amounts to have been
        // added earlier.
        c.edit();
        for (int k = 0; k < kTotalProduto; ++k) {
            const char* imposto = kColunasTotaisCupom[k];
            c.fieldByName(imposto).setValue(duas_casas(numero(c, imposto) - numero(i, imposto)));
        }
        // The same test as when the item was added, so its amount leaves the column it entered.
        // Cancelling the service item of 30 takes 100 and 50 back to 100 and 20.
        const char* total = numero(i, "BASE_ISS") > 0 ? "TOTAL_SERVICO" : "TOTAL_PRODUTO";
        c.fieldByName(total).setValue(duas_casas(numero(c, total) - numero(i, "TOTAL")));
        // Both parts are read back after the subtraction, so the coupon total, here 120, equals
        // the sum of the two stored columns.
        c.fieldByName("TOTAL_CUPOM_FISCAL")
            .setValue(duas_casas(numero(c, "TOTAL_PRODUTO") + numero(c, "TOTAL_SERVICO")));
        c.post();
    }
}

void Tdm_frente_caixa::cdscupom_fiscal_reducao_zNewRecord() {
    db::ClientDataSet& z = cdscupom_fiscal_reducao_z;
    // The year is kept in ano_data, apart from ano_atual, which a coupon still waiting to be
    // applied needs for its own generator.
    ano_data = relogio().date().year();
    z.fieldByName("EMPRESA").setValue(empresa_atual);
    // Unlike a coupon, a reduction takes its number as soon as the row is made, so a row that is
    // then dropped leaves a gap.
    z.fieldByName("NUMERO").setValue(gera_proximo_codigo_frente_caixa(
        Firebird, QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"), ano_data));
    z.fieldByName("STATUS_ENVIO").setAsString(QStringLiteral("Pendente"));
}

Tdm_frente_caixa::~Tdm_frente_caixa() {
    // The global pointer is cleared only if it refers to this object; another instance registered
    // in the meantime stays reachable.
    if (dm_frente_caixa == this) {
        dm_frente_caixa = nullptr;
    }
}

void Tdm_frente_caixa::DataModuleCreate() {
    // Any value other than exactly "Sim" returns before the connection is touched.
    if (usa_impressora_fiscal != QLatin1String("Sim")) {
        return;
    }
    // Closed first, so that the parameters set below are the ones the new connection is opened
    // with.
    Firebird.disconnect();
    db::ConnectionParams p;
    p.database = caminho_banco_frente_caixa().toStdString();
    // The user name and password are held as Base64 text and are decoded here, just before the
    // connection needs them.
    p.user = QByteArray::fromBase64(usuario_banco_base64.toLatin1()).toStdString();
    p.password = QByteArray::fromBase64(senha_banco_base64.toLatin1()).toStdString();
    // Has to match the Windows-1252 bytes that criptografa_texto_registro enciphers.
    p.charset = "WIN1252";
    // In dialect 3 a DATE holds no time of day, and TIME is a type of its own.
    p.dialect = 3;
    Firebird.setParams(p);
    Firebird.connect();
}

}  // namespace zx
