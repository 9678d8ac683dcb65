/*
 * Checks each till's coupons on the server against the printer simulator, the TEF simulator, what
 * the workstations told and the till's own database. For every till confereCupons loads the
 * coupons through cuponsServidor, gathers totals, payment forms and card amounts in one pass, and
 * compares them with the two simulators; it then hands the same coupons to confereTitulosCupons
 * and ends by requiring the till's sales tables to be empty. movimentoCupons works apart from this
 * and takes the sold quantities off a stock map of the caller. Coupon amounts are compared in
 * whole cents.
 */
#include "cenario/estacao_pdv.h"
#include "cenario/simuladores_pdv.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "platform/db/connection.h"
#include "pos/responder_tef_teste.h"
#include "pos/simulador_ecf_teste.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consultaPdv(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// Rounds, as truncating would lose a cent: 19.99 * 100 is slightly below 1999 in binary floating
// point, and a plain cast would give 1998.
qint64 centavosDe(double reais) {
    return std::llround(reais * 100);
}

// The printer's name of each payment condition the tills take.
const std::map<int, QString> kFormasEcf{{1, QStringLiteral("Dinheiro")}, {4, QStringLiteral("CARTAO")}};
// Must be a key of kFormasEcf, as at() is called with it and throws on a missing key.
constexpr int kCondicaoCartao = 4;

// One coupon as the server holds it. ccf stays text because it may come without a value, and
// pagamentos is a multiset so that two equal payments both count and their order does not matter.
struct CupomServidor {
    int numero = 0;
    int coo = 0;
    QString ccf;
    QString status;
    qint64 total = 0;
    std::multiset<std::pair<QString, qint64>> pagamentos;  // printer form, cents
};

// Works in two passes: the coupons first, then their payment lines, which need the coupon already
// in the map. A payment line whose coupon was not loaded is reported and skipped. A null
// TIPO_DOCUMENTO counts as RV. The map is sorted by coupon number, which lets confereCupons take
// the last entry as the latest coupon.
std::map<int, CupomServidor> cuponsServidor(const QString& caixa) {
    std::map<int, CupomServidor> r;
    for (const QString& l : consultaPdv(QStringLiteral(
             "SELECT NUMERO, NUMERO_CUPOM_FISCAL, NUMERO_CONTADOR_CUPOM_FISCAL, STATUS, TOTAL_CUPOM_FISCAL FROM "
             "MOV_CUPOM_FISCAL WHERE EMPRESA = 1 AND CAIXA = '%1' AND COALESCE(TIPO_DOCUMENTO, 'RV') = 'RV'")
                                        .arg(caixa))) {
        const QStringList v = l.split(QLatin1Char('|'));
        CupomServidor c;
        c.numero = v.value(0).toInt();
        c.coo = v.value(1).toInt();
        c.ccf = v.value(2);
        c.status = v.value(3);
        c.total = centavosDe(v.value(4).toDouble());
        r[c.numero] = c;
    }
    for (const QString& l : consultaPdv(QStringLiteral(
             "SELECT NUMERO, CONDICAO_PAGAMENTO, VALOR FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE EMPRESA = 1 AND "
             "CAIXA = '%1'")
                                        .arg(caixa))) {
        const QStringList v = l.split(QLatin1Char('|'));
        const auto it = r.find(v.value(0).toInt());
        if (it == r.end()) {
            ADD_FAILURE() << "payment line of coupon " << v.value(0).toStdString() << " that the server lacks";
            continue;
        }
        // A condition missing from kFormasEcf keeps its code as the form name, so the amount is
        // not lost and shows up as a difference from the printer's forms.
        const auto forma = kFormasEcf.find(v.value(1).toInt());
        it->second.pagamentos.insert({forma == kFormasEcf.end() ? v.value(1) : forma->second,
                                      centavosDe(v.value(2).toDouble())});
    }
    return r;
}

std::multiset<std::pair<QString, qint64>> pagamentosEcf(const QJsonArray& a) {
    std::multiset<std::pair<QString, qint64>> r;
    for (const QJsonValue& p : a) {
        r.insert({p[QStringLiteral("forma")].toString(), centavosDe(p[QStringLiteral("valor")].toDouble())});
    }
    return r;
}

// Nothing the till sold waits on it: every coupon and title reached the server.
void confereCaixaVazio(const QString& pasta) {
    const QString arquivo = pasta + QStringLiteral("/caixa.fdb");
    if (!QFile::exists(arquivo)) {
        return;  // the till never opened: it sold nothing
    }
    // The till keeps its own database file, so the check opens a separate connection and does not
    // use dm.
    db::Connection banco(paramsFor(arquivo.toStdString()));
    banco.connect();
    for (const char* tabela : {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
                               "MOV_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER"}) {
        EXPECT_EQ(linhas_consulta(banco, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")})
            << tabela << " left on the till";
    }
}

// Each coupon's titles: the customer's, one per payment line and settled whole; the card
// operator's, open for the card's amount.
void confereTitulosCupons(const QString& caixa, const std::map<int, CupomServidor>& cupons) {
    std::map<int, std::pair<qint64, qint64>> cliente;   // coupon: value, paid
    std::map<int, qint64> operadora;                    // coupon: open balance
    for (const QString& l : consultaPdv(QStringLiteral(
             "SELECT R.NUMERO, R.CLIENTE, R.VALOR, R.SALDO, (SELECT COALESCE(SUM(I.VALOR_PAGO), 0) FROM "
             "MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = "
             "R.DOCUMENTO AND I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = "
             "R.PARCELA) FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = 1 AND R.DOCUMENTO = 'CF' AND R.CAIXA = '%1'")
                                        .arg(caixa))) {
        const QStringList v = l.split(QLatin1Char('|'));
        const int numero = v.value(0).toInt();
        if (v.value(1).toInt() == kOperadoraCartao) {
            EXPECT_EQ(centavosDe(v.value(4).toDouble()), 0) << "the operator's title of coupon " << numero << " paid";
            operadora[numero] += centavosDe(v.value(3).toDouble());
        } else {
            EXPECT_EQ(centavosDe(v.value(3).toDouble()), 0) << "the customer's title of coupon " << numero << " open";
            cliente[numero].first += centavosDe(v.value(2).toDouble());
            cliente[numero].second += centavosDe(v.value(4).toDouble());
        }
    }
    for (const auto& [numero, c] : cupons) {
        SCOPED_TRACE("coupon " + std::to_string(numero));
        if (c.status != QLatin1String("Faturado")) {
            EXPECT_EQ(cliente.count(numero) + operadora.count(numero), 0u) << "titles of a cancelled coupon";
            continue;
        }
        qint64 cartao = 0;
        for (const auto& [forma, valor] : c.pagamentos) {
            cartao += forma == kFormasEcf.at(kCondicaoCartao) ? valor : 0;
        }
        // For a coupon of 5000 paid with 2000 in cash and 3000 by card, the customer's titles add
        // up to 5000 with 5000 paid, and the operator's open balance is 3000. A coupon without
        // titles gets zeros from operator[], which is right for the operator when no card was used
        // and fails for the customer unless the total is 0.
        EXPECT_EQ(cliente[numero], std::make_pair(c.total, c.total)) << "the customer's titles: value and paid";
        EXPECT_EQ(operadora[numero], cartao) << "the card operator's open title";
    }
}

}  // namespace

// estoque must come with an entry for each product sold; quantities are subtracted in place, so
// 100 with 3.5 sold becomes 96.5. Calling it twice on one map would subtract the sales twice.
void movimentoCupons(std::map<int, double>& estoque) {
    // Every item sold on a counter coupon the server holds as paid; a coupon of an invoice
    // leaves the stock to the invoice.
    for (const QString& l : consultaPdv(QStringLiteral(
             "SELECT I.PRODUTO, SUM(I.QUANTIDADE) FROM MOV_IT_CUPOM_FISCAL I JOIN MOV_CUPOM_FISCAL C ON "
             "C.EMPRESA = I.EMPRESA AND C.CAIXA = I.CAIXA AND C.ANO = I.ANO AND C.NUMERO = I.NUMERO "
             "WHERE I.EMPRESA = 1 AND I.STATUS = 'Faturado' AND C.STATUS = 'Faturado' AND "
             "C.DOCUMENTO IS DISTINCT FROM 'NF' GROUP BY I.PRODUTO"))) {
        const QStringList v = l.split(QLatin1Char('|'));
        const auto it = estoque.find(v.value(0).toInt());
        ASSERT_NE(it, estoque.end()) << "a coupon sold product " << v.value(0).toStdString();
        it->second -= v.value(1).toDouble();
    }
}

// With a null pdv nothing is checked. em_voo is granted to each till in full, since which till was
// interrupted is not known here.
void confereCupons(const SimuladoresPdv* pdv, const QStringList& informados, int em_voo) {
    if (!pdv) {
        return;
    }
    for (const SimuladoresPdv::Caixa& c : pdv->caixas()) {
        SCOPED_TRACE("till " + c.numero.toStdString());
        const std::map<int, CupomServidor> cupons = cuponsServidor(c.numero);
        // Numbered once: by the till and by the printer (COO, and CCF where the coupon has it).
        std::set<int> coos;
        std::set<QString> ccfs;
        qint64 total = 0;
        std::map<QString, qint64> formas;
        std::multiset<qint64> cartoes;
        int faturados = 0;
        for (const auto& [numero, s] : cupons) {
            SCOPED_TRACE("coupon " + std::to_string(numero));
            EXPECT_TRUE(coos.insert(s.coo).second) << "COO " << s.coo << " twice";
            // Coupons without a CCF are left out, as two of them would otherwise look like a
            // repeated number.
            if (s.ccf != QLatin1String("<null>") && !s.ccf.isEmpty()) {
                EXPECT_TRUE(ccfs.insert(s.ccf).second) << "CCF " << s.ccf.toStdString() << " twice";
            }
            qint64 pago = 0;
            for (const auto& [forma, valor] : s.pagamentos) {
                // formas and cartoes are filled before the status is looked at, so payments on a
                // cancelled coupon are reported below and also count in the comparisons with the
                // printer and the TEF.
                formas[forma] += valor;
                pago += valor;
                if (forma == kFormasEcf.at(kCondicaoCartao)) {
                    cartoes.insert(valor);
                }
            }
            // A sale the server's going away interrupted is cancelled when the till opens again.
            if (s.status == QLatin1String("Cancelado")) {
                EXPECT_EQ(pago, 0) << "a cancelled coupon with payments";
                // Leaves the cancelled coupon out of total and faturados, though it remains in
                // cupons and so in the count compared with the printer's ccf.
                continue;
            }
            EXPECT_EQ(s.status, QStringLiteral("Faturado"));
            EXPECT_EQ(pago, s.total) << "its payment lines against its total";
            total += s.total;
            ++faturados;
        }
        // The printer's fiscal memory, through the simulator's own files.
        const QJsonObject estado = c.ecf->estado();
        QStringList lidos;
        for (const auto& [numero, s] : cupons) {
            lidos << QStringLiteral("%1:%2:%3:%4").arg(numero).arg(s.coo).arg(s.ccf, s.status);
        }
        // The printer's counter must equal the number of coupons, cancelled ones included: 8 paid
        // and 1 cancelled need 9. This needs a counter that started from zero with this till's
        // first coupon.
        EXPECT_EQ(estado[QStringLiteral("ccf")].toInt(), static_cast<int>(cupons.size()))
            << "coupons the printer made, against the server's: " << lidos.join(QLatin1Char(' ')).toStdString();
        const QJsonObject dia = estado[QStringLiteral("dia")].toObject();
        EXPECT_EQ(centavosDe(dia[QStringLiteral("venda_bruta")].toDouble()) -
                      centavosDe(dia[QStringLiteral("cancelamentos")].toDouble()),
                  total)
            << "the day's gross sale less its cancellations";
        std::map<QString, qint64> formas_ecf;
        const QJsonObject f = dia[QStringLiteral("formas")].toObject();
        for (auto it = f.begin(); it != f.end(); ++it) {
            formas_ecf[it.key()] = centavosDe(it.value().toDouble());
        }
        // Map equality covers the keys as well: a form the printer lists at 0 and no coupon used
        // would fail.
        EXPECT_EQ(formas_ecf, formas) << "the day's payment forms";
        // The empty test must come first, as rbegin() may not be dereferenced on an empty map; it
        // also guarantees that coos has an entry below.
        if (!cupons.empty() && cupons.rbegin()->second.status == QLatin1String("Faturado")) {
            const CupomServidor& ultimo = cupons.rbegin()->second;
            const QJsonObject u = estado[QStringLiteral("ultimo_cupom")].toObject();
            EXPECT_EQ(u[QStringLiteral("coo")].toInt(), ultimo.coo) << "the last coupon's COO";
            EXPECT_EQ(centavosDe(u[QStringLiteral("total")].toDouble()), ultimo.total) << "the last coupon's total";
            EXPECT_EQ(pagamentosEcf(u[QStringLiteral("pagamentos")].toArray()), ultimo.pagamentos)
                << "the last coupon's payments";
            EXPECT_LE(*coos.rbegin(), estado[QStringLiteral("coo")].toInt()) << "a COO the printer never gave";
        }
        // The TEF manager's ledger: one card confirmed once for each coupon, of its amount; a
        // card whose sale a kill undid, undone once and never confirmed.
        std::multiset<qint64> tef;
        for (const QJsonObject& t : c.tef->transacoes()) {
            SCOPED_TRACE("TEF transaction " + t[QStringLiteral("nsu")].toString().toStdString());
            const QString situacao = t[QStringLiteral("situacao")].toString();
            if (situacao == QLatin1String("desfeita")) {
                EXPECT_EQ(t[QStringLiteral("desfazimentos")].toInt(), 1);
                EXPECT_EQ(t[QStringLiteral("confirmacoes")].toInt(), 0);
                continue;
            }
            EXPECT_EQ(situacao, QStringLiteral("confirmada"));
            EXPECT_EQ(t[QStringLiteral("confirmacoes")].toInt(), 1);
            EXPECT_EQ(t[QStringLiteral("desfazimentos")].toInt(), 0);
            // The ledger's amount is read as digits that already are cents, so 3000 here pairs
            // with a card line of 30.00.
            tef.insert(t[QStringLiteral("valor")].toString().toLongLong());
        }
        // Multisets make the count matter: two cards of 3000 need two card lines of 3000.
        EXPECT_EQ(tef, cartoes) << "the cards charged against the coupons' card lines";
        // What the workstation was told it sold is stored as told.
        int contados = 0;
        // Each entry is words split by spaces: 0 the till, 2 the coupon number, 3 the COO, 4 the
        // total in cents; word 1 is not read here. Entries of other tills are skipped.
        for (const QString& i : informados) {
            const QStringList v = i.split(QLatin1Char(' '));
            if (v.value(0) != c.numero) {
                continue;
            }
            ++contados;
            const auto it = cupons.find(v.value(2).toInt());
            if (it == cupons.end()) {
                ADD_FAILURE() << "coupon " << i.toStdString() << " told and not on the server";
                continue;
            }
            EXPECT_EQ(it->second.coo, v.value(3).toInt()) << i.toStdString();
            EXPECT_EQ(it->second.total, v.value(4).toLongLong()) << i.toStdString();
        }
        // With 20 coupons told and em_voo 1, a till may hold 20 or 21 paid ones.
        EXPECT_GE(faturados, contados);
        EXPECT_LE(faturados, contados + em_voo) << "more coupons than told and in flight";
        confereTitulosCupons(c.numero, cupons);
        confereCaixaVazio(c.pasta);
    }
}

}  // namespace zx::test::cenario
