// The fiscal-coupon repairs of the support window run from its menu over coupons written here:
// PIS/COFINS by the company's rates, the coupon's discount shared over its items, the ICMS
// codes by the item's rate; another company's coupons untouched, row hashes kept.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "support/scripted_messages.h"

#include <QTest>

#include <functional>
#include <vector>

namespace zx::test {
namespace suporte_reparos {

// Builds one script per date: each types its date into the prompt's edtprocura and presses Return,
// so the n-th prompt opened while `acao` runs gets the n-th date. The count check works both ways:
// an empty `datas` expects that no prompt opens at all.
QStringList comDatas(const std::function<void()>& acao, const QStringList& datas) {
    std::vector<std::function<void(Driver&)>> roteiros;
    for (const QString& data : datas) {
        roteiros.emplace_back([data](Driver& prompt) {
            QTest::keyClicks(prompt.achaControle(QStringLiteral("edtprocura")), data);
            prompt.tecla(Qt::Key_Return);
        });
    }
    const QStringList abertas = comJanelas(acao, roteiros);
    EXPECT_EQ(abertas.size(), datas.size()) << abertas.join(QLatin1Char(',')).toStdString();
    return abertas;
}

// Checks the rows one at a time through the global registros_hash. The row equal to `quebrado`
// must carry the mark of a broken hash, and the others must still verify, whether the repair
// touched them or not.
void confereHashes(db::Connection& banco, const std::vector<RegistroHash>& escritos,
                   const RegistroHash* quebrado) {
    for (const RegistroHash& r : escritos) {
        QStringList chave;
        // r[2] holds the number of key columns and their values sit at 4, 6, 8 and so on, so a
        // coupon's trace reads "MOV_CUPOM_FISCAL 1/001/2024/2".
        for (int i = 0; i < r[2].toInt(); ++i) {
            chave << r[static_cast<std::size_t>(4 + 2 * i)];
        }
        SCOPED_TRACE((r[1] + QLatin1Char(' ') + chave.join(QLatin1Char('/'))).toStdString());
        // The whole record is compared, so the broken row is recognised only if its key was built
        // with the same columns in the same order as when it was written.
        if (quebrado != nullptr && r == *quebrado) {
            int colunas = 0;
            bool encontrado = false;
            QByteArray hash;
            // Starts at -1 so that the 0 expected below has to come from the row and not from a
            // variable nobody filled.
            int quantidade = -1;
            monta_texto_registro(banco, r, 0, {}, &colunas, &encontrado, &hash, &quantidade);
            // A row whose hash was already broken must not come out of the repair with a valid
            // one, which would hide the outside change; it is marked with hash "0" and count 0
            // instead.
            EXPECT_EQ(hash, QByteArray("0"));
            EXPECT_EQ(quantidade, 0);
            continue;
        }
        // One record per call, so that element 0 afterwards is the answer for this row; it is a
        // copy, and the caller's list stays as it was.
        registros_hash = {r};
        verifica_hash_registros(banco);
        EXPECT_EQ(registros_hash[0][0], QStringLiteral("S"));
    }
    registros_hash.clear();
}

}  // namespace suporte_reparos

namespace suporte_cupom {

// Filled by position in the tests, so the order of the fields matters: {1, 5, "2024-03-05", 60,
// 40, 2, 0} is products 60, services 40, surcharge 2 and no discount.
struct Cupom {
    int empresa;
    int numero;
    const char* emissao;  // yyyy-mm-dd
    double total_produto, total_servico, juros, desconto;
};

// Also filled by position. The product must be one that SetUp registers for the same company: 101
// or 102 for company 1, 101 for company 2.
struct Item {
    int empresa;
    int numero;
    int seq;
    int produto;
    // Written to both VALOR and TOTAL, since the quantity is fixed at 1.
    double total;
    const char* cst;
    double aliquota_icms;
};

// A test writes its rows with escreve, breaks one hash with quebraHash, runs the menu entry with
// executaReparo, then compares the columns and calls confereHashes. The order matters: escreve
// makes the hashes from the stored rows, and the break has to be in place before the repair sees
// the row.
class SuporteCupomTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // The list is global to the program, so records left by earlier code would be signed and
        // checked along with this test's rows.
        registros_hash.clear();
        executa(
            "UPDATE CAD_EMPRESA SET ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6 WHERE CADASTRO = 1");
        // 101 bears PIS and COFINS, 102 does not; company 2 has its own 101.
        for (const char* p :
             {"(1, 101, '2', '1', '1')", "(1, 102, '1', '1', '1')", "(2, 101, '2', '1', '1')"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, PIS_COFINS, "
                                "BAIXA_ESTOQUE_COMPOSICAO, "
                                "ENTRADA_ESTOQUE_COMPOSICAO) VALUES ") +
                    p);
        }
        // Has to come after the rates are updated, because the window the base class opened still
        // holds the company's row as it was before.
        abreDeNovo();
    }
    void TearDown() override {
        registros_hash.clear();
        SuporteReparoTest::TearDown();
    }

    // The window opened again reads the company's row as changed here.
    void abreDeNovo() {
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        // Takes the messages shown while opening and drops them, so they don't mix with those
        // executaReparo returns.
        mensagens();
    }
    // The entry clicked, the question and messages answered in turn, the dates typed into
    // the prompts; the messages shown come back.
    QStringList executaReparo(const char* objeto, std::initializer_list<bool> respostas,
                              const QStringList& datas) {
        // The two lists serve different windows: `respostas` goes to the question and the closing
        // message, `datas` to the prompts that open in between.
        suporte_reparos::comDatas([&] { executaEntrada(objeto, respostas); }, datas);
        return mensagens();
    }

    // The coupons and their billed items, their row hashes made as a save makes them.
    void escreve(const std::vector<Cupom>& cupons, const std::vector<Item>& itens) {
        // The tax columns start at 9, a value no expected calculation gives, so a 9 read back
        // means the repair did not write there. The rates are left out of the INSERT and read back
        // as 0 on an untouched coupon.
        for (const Cupom& c : cupons) {
            executa(
                QStringLiteral(
                    "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                    "NUMERO_SERIE_CRIPTOGRAFADO, "
                    "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, TIPO_DOCUMENTO, STATUS, "
                    "EMISSAO, "
                    "TOTAL_PRODUTO, TOTAL_SERVICO, VALOR_JUROS, VALOR_DESCONTO, BASE_PIS, "
                    "VALOR_PIS, "
                    "BASE_COFINS, VALOR_COFINS) VALUES (%1, '001', 2024, %2, 'X', 'X', 'X', 'RV', "
                    "'Faturado', '%3', %4, %5, %6, %7, 9, 9, 9, 9)")
                    .arg(c.empresa)
                    .arg(c.numero)
                    .arg(QLatin1String(c.emissao))
                    .arg(c.total_produto)
                    .arg(c.total_servico)
                    .arg(c.juros)
                    .arg(c.desconto)
                    .toStdString());
            registros_hash.push_back(
                registro_hash(QStringLiteral("MOV_CUPOM_FISCAL"), chave(c.empresa, c.numero)));
        }
        // The same 9 fills the items' tax and share columns.
        for (const Item& i : itens) {
            executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                                   "SEQ, PRODUTO, QUANTIDADE, "
                                   "VALOR, TOTAL, STATUS, TRIBUTO_ICMS, ALIQUOTA_ICMS, BASE_PIS, "
                                   "VALOR_PIS, BASE_COFINS, "
                                   "VALOR_COFINS, VALOR_JUROS_RATEADO, VALOR_DESCONTO_RATEADO) "
                                   "VALUES (%1, '001', 2024, %2, "
                                   "%3, %4, 1, %5, %5, 'Faturado', '%6', %7, 9, 9, 9, 9, 9, 9)")
                        .arg(i.empresa)
                        .arg(i.numero)
                        .arg(i.seq)
                        .arg(i.produto)
                        .arg(i.total)
                        .arg(QLatin1String(i.cst))
                        .arg(i.aliquota_icms)
                        .toStdString());
            auto k = chave(i.empresa, i.numero);
            k.emplace_back(QStringLiteral("SEQ"), QString::number(i.seq));
            registros_hash.push_back(registro_hash(QStringLiteral("MOV_IT_CUPOM_FISCAL"), k));
        }
        // Runs once all rows are inserted, since the hashes are made from what the database holds.
        grava_hash_registros(banco());
        // Kept before the global list is cleared, for confereHashes to use after the repair. It
        // replaces the former list, so a second call in the same test would leave the first call's
        // rows unchecked.
        escritos_ = registros_hash;
        registros_hash.clear();
    }

    // The register '001' and the year 2024 repeat the constants in the INSERTs of escreve; change
    // them together, or the hash records will point at no row.
    static std::vector<std::pair<QString, QString>> chave(int empresa, int numero) {
        return {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                {QStringLiteral("CAIXA"), QStringLiteral("001")},
                {QStringLiteral("ANO"), QStringLiteral("2024")},
                {QStringLiteral("NUMERO"), QString::number(numero)}};
    }

    QStringList cupons() {
        return linhas(QStringLiteral(
            "SELECT EMPRESA, NUMERO, ALIQUOTA_PIS, ALIQUOTA_COFINS, BASE_PIS, VALOR_PIS, "
            "BASE_COFINS, VALOR_COFINS FROM MOV_CUPOM_FISCAL ORDER BY EMPRESA, NUMERO"));
    }
    // `colunas` goes into the SELECT as it is, so expressions and several columns are accepted.
    // Each result line starts with company, coupon and SEQ, as in "1|1|2|9|9".
    QStringList itens(const char* colunas) {
        return linhas(QStringLiteral("SELECT EMPRESA, NUMERO, SEQ, %1 FROM MOV_IT_CUPOM_FISCAL "
                                     "ORDER BY EMPRESA, NUMERO, SEQ")
                          .arg(QLatin1String(colunas)));
    }

    // Breaks the stored hash of one row the test wrote (an item when `seq` is given), as a
    // change outside the system does.
    void quebraHash(int empresa, int numero, int seq = 0) {
        // The coupon's condition comes first and SEQ is added for an item; without it the UPDATE
        // would break all the items of that coupon.
        QString condicao =
            QStringLiteral("EMPRESA = %1 AND CAIXA = '001' AND ANO = 2024 AND NUMERO = %2")
                .arg(empresa)
                .arg(numero);
        const QString tabela =
            seq > 0 ? QStringLiteral("MOV_IT_CUPOM_FISCAL") : QStringLiteral("MOV_CUPOM_FISCAL");
        auto k = chave(empresa, numero);
        if (seq > 0) {
            condicao += QStringLiteral(" AND SEQ = %1").arg(seq);
            k.emplace_back(QStringLiteral("SEQ"), QString::number(seq));
        }
        executa(QStringLiteral("UPDATE %1 SET HASH_MD5 = 'ALTERADO POR FORA' WHERE %2")
                    .arg(tabela, condicao)
                    .toStdString());
        // Holds one row only: a second call would forget the first one, which confereHashes would
        // then expect to verify.
        quebrado_ = registro_hash(tabela, k);
    }
    void confereHashes() { suporte_reparos::confereHashes(banco(), escritos_, &quebrado_); }

    std::vector<RegistroHash> escritos_;
    RegistroHash quebrado_;
};

// First and last day of March 2024 as day, month and year without separators, in the order the
// prompts ask for them.
const QStringList kMarco{QStringLiteral("01032024"), QStringLiteral("31032024")};

TEST_F(SuporteCupomTest, PisCofinsFollowTheCompanyRatesOnItsOwnCoupons) {
    escreve({{1, 1, "2024-03-05", 25, 0, 0, 0},
             {1, 2, "2024-03-06", 5, 0, 0, 0},
             {1, 3, "2024-04-01", 20, 0, 0, 0},
             {2, 1, "2024-03-05", 20, 0, 0, 0}},
            {{1, 1, 1, 101, 20, "000", 0},
             {1, 1, 2, 102, 5, "000", 0},
             {1, 2, 1, 102, 5, "000", 0},
             {1, 3, 1, 101, 20, "000", 0},
             {2, 1, 1, 101, 20, "000", 0}});
    // Coupon 2 lies inside the period and does get rewritten, to zeros, so this shows the mark
    // surviving a real change to the row.
    quebraHash(1, 2);
    EXPECT_EQ(executaReparo("N21CalcularPISCOFINSnoCupomFiscal1", {true, true}, kMarco),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja Realmente Calcular o PIS/COFINS nos Cupons Fiscais ?"),
                  QStringLiteral("Atenção: Cálculo do PIS/COFINS Concluído. Verifique...")}));
    // 20.00 at 1.65 and 7.60 gives 0.33 and 1.52; an item without PIS/COFINS counts for nothing;
    // April's coupon and company 2's stay as written.
    EXPECT_EQ(cupons(),
              (QStringList{QStringLiteral("1|1|1.65|7.6|20|0.33|20|1.52"),
                           QStringLiteral("1|2|1.65|7.6|0|0|0|0"),
                           QStringLiteral("1|3|0|0|9|9|9|9"), QStringLiteral("2|1|0|0|9|9|9|9")}));
    // Item 2 of coupon 1 keeps its 9s because product 102 bears no PIS/COFINS. Coupon 2 is zeroed
    // above while its only item stays as written.
    EXPECT_EQ(itens("BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS"),
              (QStringList{QStringLiteral("1|1|1|20|0.33|20|1.52"), QStringLiteral("1|1|2|9|9|9|9"),
                           QStringLiteral("1|2|1|9|9|9|9"), QStringLiteral("1|3|1|9|9|9|9"),
                           QStringLiteral("2|1|1|9|9|9|9")}));
    confereHashes();
}

TEST_F(SuporteCupomTest, AMissingRateStopsBeforeTheDatesWithNothingChanged) {
    struct Caso {
        const char* taxas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"ALIQUOTA_PIS = 0, ALIQUOTA_COFINS = 7.6",
         "Atenção: Alíquota do PIS não Configurado no Sistema. Verifique..."},
        {"ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 0",
         "Atenção: Alíquota do COFINS não Configurado no Sistema. Verifique..."},
    };
    // With both rates set this coupon would change, 20 giving 0.33 and 1.52, so an unchanged
    // result really comes from the early stop.
    escreve({{1, 1, "2024-03-05", 20, 0, 0, 0}}, {{1, 1, 1, 101, 20, "000", 0}});
    // HASH_MD5 is among the columns, so an item merely signed again with the same values would
    // show too.
    const QStringList antes =
        cupons() + itens("BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS, HASH_MD5");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.taxas);
        executa(std::string("UPDATE CAD_EMPRESA SET ") + c.taxas + " WHERE CADASTRO = 1");
        // Without opening the window again the repair would still work with the rates of the
        // previous case.
        abreDeNovo();
        // The empty date list makes comDatas fail if a date prompt opens, which is how stopping
        // before the dates is proved.
        EXPECT_EQ(
            executaReparo("N21CalcularPISCOFINSnoCupomFiscal1", {true, true}, {}),
            (QStringList{
                QStringLiteral(
                    "Confirmação: Deseja Realmente Calcular o PIS/COFINS nos Cupons Fiscais ?"),
                QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(cupons() + itens("BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS, HASH_MD5"),
                  antes);
    }
}

TEST_F(SuporteCupomTest, TheDiscountIsSharedOverTheItemsAndTheRemainderGoesToTheFirst) {
    struct Caso {
        Cupom cupom;
        std::vector<double> itens;
        std::vector<const char*> partes;  // "surcharge|discount" shares, in SEQ order
    };
    // A share is the value times the item's total over the coupon's total, to three places: 1 over
    // three items of 1 gives 0.333 each, and the missing 0.001 makes the first 0.334. Coupon 4
    // shows that the divisor is the coupon's own total: it is 0, so the first item takes the whole
    // 1, not 0.7.
    const std::vector<Caso> casos = {
        {{1, 1, "2024-03-05", 100, 0, 0, 10},
         {33.33, 33.33, 33.34},
         {"0|3.333", "0|3.333", "0|3.334"}},
        {{1, 2, "2024-03-05", 100, 0, 0, 1}, {50, 25, 25}, {"0|0.5", "0|0.25", "0|0.25"}},
        {{1, 3, "2024-03-05", 3, 0, 0, 1}, {1, 1, 1}, {"0|0.334", "0|0.333", "0|0.333"}},
        {{1, 4, "2024-03-05", 0, 0, 0, 1}, {7, 3}, {"0|1", "0|0"}},
        // The surcharge the same way, over products and services together.
        {{1, 5, "2024-03-05", 60, 40, 2, 0}, {50, 25, 25}, {"1|0", "0.5|0", "0.5|0"}},
        // Neither discount nor surcharge: the coupon is left alone.
        {{1, 6, "2024-03-05", 10, 0, 0, 0}, {10}, {"9|9"}},
    };
    // Company 2's coupon has a discount and a date inside the period, so nothing but the company
    // keeps it out of the repair.
    std::vector<Cupom> cupons{{2, 1, "2024-03-05", 100, 0, 0, 10}};
    std::vector<Item> itens{{2, 1, 1, 101, 100, "000", 0}};
    QStringList esperados;
    for (const Caso& c : casos) {
        cupons.push_back(c.cupom);
        // `itens` and `partes` run in parallel and need the same length. The cases must also stay
        // in ascending coupon number, because the rows are read back in that order.
        for (std::size_t i = 0; i < c.itens.size(); ++i) {
            itens.push_back(
                {1, c.cupom.numero, static_cast<int>(i) + 1, 101, c.itens[i], "000", 0});
            esperados << QStringLiteral("1|%1|%2|%3")
                             .arg(c.cupom.numero)
                             .arg(i + 1)
                             .arg(QLatin1String(c.partes[i]));
        }
    }
    esperados << QStringLiteral("2|1|1|9|9");
    escreve(cupons, itens);
    quebraHash(1, 3, 2);
    EXPECT_EQ(
        executaReparo("N22RatearValordoDescontoeAcrscimonoCupomFiscal1", {true, true}, kMarco),
        (QStringList{
            QStringLiteral(
                "Confirmação: Deseja Realmente Ratear o Valor do Desconto e Acréscimo nos "
                "Cupons Fiscais ?"),
            QStringLiteral(
                "Atenção: Rateio do Valor do Desconto e Acréscimo Concluído. Verifique...")}));
    // The local vector `itens` hides the method of that name, hence `this->`.
    EXPECT_EQ(this->itens("VALOR_JUROS_RATEADO, VALOR_DESCONTO_RATEADO"), esperados);
    confereHashes();
}

TEST_F(SuporteCupomTest, TheIcmsCodeFollowsTheItemRate) {
    struct Caso {
        const char* cst;
        double aliquota;
        const char* novo;
    };
    // With a rate above zero 010 and 020 become 000; at zero 010 becomes 040 and 020 stays. 060 is
    // kept at either rate, though the question on screen speaks only of 010 to 000.
    const Caso casos[] = {
        {"020", 0, "020"},  {"010", 0, "040"},  {"010", 18, "000"},
        {"020", 12, "000"}, {"060", 18, "060"}, {"060", 0, "060"},
    };
    // The same 010 at 18 becomes 000 in company 1, so its staying 010 here shows the company
    // filter at work.
    std::vector<Item> itens{{2, 1, 1, 101, 10, "010", 18}};
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        itens.push_back({1, 1, static_cast<int>(i) + 1, 101, 10, casos[i].cst, casos[i].aliquota});
    }
    escreve({{1, 1, "2024-03-05", 60, 0, 0, 0}, {2, 1, "2024-03-05", 10, 0, 0, 0}}, itens);
    // Item 2 is the 010 at rate 0, which the repair rewrites to 040, so the broken hash is on a
    // row that changes.
    quebraHash(1, 1, 2);
    EXPECT_EQ(
        executaReparo("N23AlterarCSTdosItensdoCupomFiscalquandoAliquotaICMSmaiordoque01",
                      {true, true}, kMarco),
        (QStringList{
            QStringLiteral(
                "Confirmação: Deseja Realmente Alterar o CST de 010 para 000 nos Cupons Fiscais ?"),
            QStringLiteral("Atenção: Alteração do CST Concluído. Verifique...")}));
    QStringList esperados;
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        esperados << QStringLiteral("1|1|%1|%2").arg(i + 1).arg(QLatin1String(casos[i].novo));
    }
    esperados << QStringLiteral("2|1|1|010");
    EXPECT_EQ(this->itens("TRIBUTO_ICMS"), esperados);
    confereHashes();
}

}  // namespace suporte_cupom
}  // namespace zx::test
