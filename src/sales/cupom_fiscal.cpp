// The till's coupon saved in one transaction, and the received value of a coupon's payment row
// moved when a title or cheque it produced is settled, returned or restored.
#include "app/pos/udm_frente_caixa.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/salvamento.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"

#include <functional>
#include <optional>
#include <vector>

namespace zx {
namespace {

const char* const kChaveCupom[] = {"EMPRESA", "CAIXA", "ANO", "NUMERO"};

// The pending-hash entry of the current row: the coupon key and, when given, one more column.
RegistroHash entradaCupom(db::ClientDataSet& ds, const char* tabela, const char* quinta = nullptr) {
    RegistroHash r;
    r[0] = QStringLiteral("S");
    r[1] = QString::fromLatin1(tabela);
    r[2] = quinta ? QStringLiteral("5") : QStringLiteral("4");
    std::size_t i = 3;
    for (const char* c : kChaveCupom) {
        r[i++] = QString::fromLatin1(c);
        r[i++] = ds.fieldByName(c).asString();
    }
    if (quinta) {
        r[i++] = QString::fromLatin1(quinta);
        r[i++] = ds.fieldByName(quinta).asString();
    }
    return r;
}

// The difference is first taken to its decimal value (50 - 37,655 is 12,345, not the binary
// 12,34499...), then to two places.
double valor_recebido_apos_subtracao(double recebido, double valor) {
    return arredonda_valor(arredonda_valor(recebido - valor, 6), 2);
}

// A payment row's received and original values after a change by these routines.
struct PagamentoAlterado {
    double recebido = 0;
    double original = 0;
};

PagamentoAlterado apos_subtracao(double total, double recebido, double original, double valor) {
    return {valor_recebido_apos_subtracao(recebido, valor), original == 0 ? total : original};
}

// Only a row some subtraction changed (its original value kept) takes an amount back; back
// where it stood before the first change, it keeps no original value.
std::optional<PagamentoAlterado> apos_soma(double total, double recebido, double original, double valor) {
    if (!(original > 0) || !(valor > 0)) {
        return std::nullopt;
    }
    const double novo = arredonda_valor(recebido + valor);
    return PagamentoAlterado{novo, arredonda_valor(total) != novo ? total : 0.0};
}

bool alterado(db::ClientDataSet& ds) {
    return ds.active() && ds.changeCount() > 0;
}

void listaLinhas(db::ClientDataSet& ds, const char* tabela, const char* quinta, std::vector<RegistroHash>& lista) {
    db::ClientDataSet c;
    c.cloneCursor(ds);
    for (c.first(); !c.eof(); c.next()) {
        lista.push_back(entradaCupom(c, tabela, quinta));
    }
}

// The payment row of the coupon in the main database (the first the query returns).
db::ClientDataSet& abrePagamento(const QString& caixa, int ano, int numero) {
    db::ClientDataSet& p = dm->cdscupom_fiscal_condicao_pagto;
    p.close();
    dm->MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("EMPRESA") = empresa_atual;
    dm->MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("CAIXA") = caixa;
    dm->MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("ANO") = ano;
    dm->MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("NUMERO") = numero;
    p.open();
    p.first();
    return p;
}

// Saves the changed payment row with its audit rows and its digest made again in the same
// transaction (one already broken stays so); the row's entry stays listed, marked.
void gravaPagamento(db::ClientDataSet& p) {
    registros_hash = {entradaCupom(p, "MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "CONDICAO_PAGAMENTO")};
    erro_gravacao = false;
    if (p.changeCount() == 0) {
        return;
    }
    EtapasGravacao etapas;
    etapas.antesAplicar = [](std::size_t) { verifica_hash_registros(dm->Firebird); };
    etapas.depoisAplicar = [](std::size_t) { grava_hash_registros(dm->Firebird); };
    erro_gravacao = !salva_alteracoes(dm->Firebird, {&p}, RepeticaoGravacao{1}, etapas);
}


// The in-transaction form: the coupon's first payment row (by condition) changed by `regra`,
// its digest made again in the same transaction (one already broken stays so) and its entry,
// marked, listed for the caller's stamp after the commit.
void move_valor_recebido(db::Transaction& transacao, const QString& caixa, int ano, int numero,
                         const std::function<std::optional<PagamentoAlterado>(double, double, double)>& regra) {
    db::Connection& banco = transacao.connection();
    db::Statement le(banco,
                     R"sql(SELECT FIRST 1 CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, VALOR_ORIGINAL
 FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO
 ORDER BY CONDICAO_PAGAMENTO)sql",
                     &transacao);
    le.param("EMPRESA") = empresa_atual;
    le.param("CAIXA") = caixa;
    le.param("ANO") = ano;
    le.param("NUMERO") = numero;
    le.execute();
    if (!le.next()) {
        return;
    }
    const db::Value condicao = le.fieldByName("CONDICAO_PAGAMENTO");
    const auto a = regra(le.fieldByName("VALOR").asDouble(), le.fieldByName("VALOR_RECEBIDO").asDouble(),
                         le.fieldByName("VALOR_ORIGINAL").asDouble());
    le.close();
    if (!a) {
        return;
    }
    std::vector<RegistroHash> chamador;
    std::swap(chamador, registros_hash);
    registros_hash = {registro_hash(QStringLiteral("MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                                    {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                     {QStringLiteral("CAIXA"), caixa},
                                     {QStringLiteral("ANO"), QString::number(ano)},
                                     {QStringLiteral("NUMERO"), QString::number(numero)},
                                     {QStringLiteral("CONDICAO_PAGAMENTO"), condicao.asString()}})};
    struct Devolve {
        std::vector<RegistroHash>& chamador;
        ~Devolve() {
            RegistroHash linha = registros_hash.empty() ? RegistroHash{} : registros_hash.front();
            std::swap(chamador, registros_hash);
            if (!linha[1].isEmpty()) {
                registros_hash.push_back(std::move(linha));
            }
        }
    } devolve{chamador};
    verifica_hash_registros(banco);
    db::Statement grava(banco,
                        R"sql(UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR_RECEBIDO = :VALOR_RECEBIDO,
 VALOR_ORIGINAL = :VALOR_ORIGINAL
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO
 AND CONDICAO_PAGAMENTO = :CONDICAO_PAGAMENTO)sql",
                        &transacao);
    grava.param("VALOR_RECEBIDO") = a->recebido;
    grava.param("VALOR_ORIGINAL") = a->original;
    grava.param("EMPRESA") = empresa_atual;
    grava.param("CAIXA") = caixa;
    grava.param("ANO") = ano;
    grava.param("NUMERO") = numero;
    grava.param("CONDICAO_PAGAMENTO") = condicao;
    grava.execute();
    grava.close();
    grava_hash_registros(banco);
}
}  // namespace

void grava_cupom_fiscal() {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    erro_gravacao = false;
    std::vector<RegistroHash> lista;
    bool listou = false;
    if (alterado(f.cdscupom_fiscal)) {
        lista.push_back(entradaCupom(f.cdscupom_fiscal, "MOV_CUPOM_FISCAL"));
        listou = true;
    }
    if (alterado(f.cdsit_cupom_fiscal)) {
        listaLinhas(f.cdsit_cupom_fiscal, "MOV_IT_CUPOM_FISCAL", "SEQ", lista);
        listou = true;
    }
    if (alterado(f.cdscupom_fiscal_condicao_pagto)) {
        listaLinhas(f.cdscupom_fiscal_condicao_pagto, "MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "CONDICAO_PAGAMENTO", lista);
        listou = true;
    }
    if (listou) {
        registros_hash = std::move(lista);
    }
    // Items before the header, so the item triggers see the header as it stood before.
    const std::vector<db::ClientDataSet*> ordem{&f.cdsit_cupom_fiscal,   &f.cdscupom_fiscal,   &f.cdscupom_fiscal_condicao_pagto,
                                               &f.cdscontas_receber,     &f.cdscheque_recebido, &f.cdsit_contas_receber};
    bool pendente = false;
    for (db::ClientDataSet* ds : ordem) {
        pendente = pendente || alterado(*ds);
    }
    if (!pendente) {
        return;
    }
    // A refusal rolls the whole coupon back and every change stays in its dataset, those
    // already applied included, so nothing typed is lost.
    erro_gravacao = !salva_alteracoes(f.Firebird, ordem);
}

void subtrai_valor_recebido_cupom(const QString& caixa, int ano, int numero, double valor) {
    db::ClientDataSet& p = abrePagamento(caixa, ano, numero);
    if (p.isEmpty() || !(p.fieldByName("NUMERO").asInteger() > 0)) {
        return;
    }
    const PagamentoAlterado a = apos_subtracao(p.fieldByName("VALOR").asFloat(), p.fieldByName("VALOR_RECEBIDO").asFloat(),
                                               p.fieldByName("VALOR_ORIGINAL").asFloat(), valor);
    p.edit();
    if (p.fieldByName("VALOR_ORIGINAL").asFloat() == 0) {
        p.fieldByName("VALOR_ORIGINAL").setValue(a.original);
    }
    p.fieldByName("VALOR_RECEBIDO").setValue(a.recebido);
    p.post();
    gravaPagamento(p);
}

void subtrai_valor_recebido_cupom(db::Transaction& transacao, const QString& caixa, int ano, int numero,
                                  double valor) {
    move_valor_recebido(transacao, caixa, ano, numero, [valor](double total, double recebido, double original) {
        return std::optional<PagamentoAlterado>(apos_subtracao(total, recebido, original, valor));
    });
}

void soma_valor_recebido_cupom(const QString& caixa, int ano, int numero, double valor) {
    db::ClientDataSet& p = abrePagamento(caixa, ano, numero);
    if (p.isEmpty() || !(p.fieldByName("NUMERO").asInteger() > 0) || !(p.fieldByName("VALOR_ORIGINAL").asFloat() > 0)) {
        return;
    }
    if (const auto a = apos_soma(p.fieldByName("VALOR").asFloat(), p.fieldByName("VALOR_RECEBIDO").asFloat(),
                                 p.fieldByName("VALOR_ORIGINAL").asFloat(), valor)) {
        p.edit();
        p.fieldByName("VALOR_RECEBIDO").setValue(a->recebido);
        p.fieldByName("VALOR_ORIGINAL").setValue(a->original);
        p.post();
    }
    gravaPagamento(p);
}

void soma_valor_recebido_cupom(db::Transaction& transacao, const QString& caixa, int ano, int numero,
                               double valor) {
    move_valor_recebido(transacao, caixa, ano, numero, [valor](double total, double recebido, double original) {
        return apos_soma(total, recebido, original, valor);
    });
}

}  // namespace zx
