// The printer simulator through its own libraries, loaded as the till loads them: the rules
// of a real printer, injected faults, a till killed in the middle of a sale, the day's totals.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/biblioteca_fornecedor.h"
#include "pos/fiscal_printer/entradas_ecf.h"
#include "pos/simulador_ecf_teste.h"

// Named, not anonymous: the test program compiles its files in batches.
namespace zx::test::simulador_ecf {

using zx::os::BibliotecaFornecedor;
using zx::test::SimuladorEcf;

// Calls the simulated printers through their libraries' entry points, looked up by name and called
// with their declared types, and checks what the printer keeps. A SimuladorEcf owns a folder with
// the state, the control settings and the journal; tests inject faults and set the clock there,
// call the library, then read the folder back. The library works on the folder of the simulator
// last created or reactivated with ativa(), so the order in which simulators are made matters. The
// parameterised tests run one scenario on three brands through the functions in kMarcasSim; the
// later tests cover what belongs to one brand or model.
template <class F, class... A>
int chama_sim(const BibliotecaFornecedor& b, const char* nome, A... args) {
    auto* f = b.rotina_de<F>(nome);
    EXPECT_NE(f, nullptr) << nome;
    // EXPECT_NE records a missing entry point but does not stop here, so the null pointer must be
    // skipped; -999 is none of the results the tests expect.
    return f ? f(args...) : -999;
}

// ECF_SIM(b, Bematech_FI_NumeroCupom, buffer): the entry point with its declared signature.
#define ECF_SIM(b, nome, ...) chama_sim<zx::ecf::nome##_t>(b, #nome __VA_OPT__(, ) __VA_ARGS__)

// The zeros are what a test sees if the status query writes nothing.
struct StatusSim {
    int ack = 0, st1 = 0, st2 = 0;
};

// One brand's way through a sale: 2 × 10.00 at 18% and 1 × 5.00 substitution with 0.50 off
// the item, 1.00 off the subtotal, 50.00 in cash. Gross 25.00, net 23.50.
struct MarcaSim {
    // Also the key into leituras_sim(), the name recebimento_sim compares and the suffix of the
    // test's name, so a new brand must be added in those places too and use letters and digits
    // alone.
    const char* marca;
    const char* modelo;
    const char* biblioteca;
    // 1 for Bematech and Daruma, 0 for Epson. Tests also use it to tell the two conventions apart:
    // where it is 1 a refused command may still return 1, and the refusal has to be read from the
    // status.
    int sucesso;
    // These are plain function pointers, so the lambdas in kMarcasSim cannot capture anything;
    // they get the library as their argument.
    int (*abre)(const BibliotecaFornecedor&);
    int (*vende)(const BibliotecaFornecedor&);  // both items; the first failure's result
    // Leaves the coupon fully paid but still open, a stage the grand total test looks at on its
    // own.
    int (*totaliza_paga)(const BibliotecaFornecedor&);
    int (*fecha)(const BibliotecaFornecedor&);
    int (*cancela)(const BibliotecaFornecedor&);
    // Eighteen digits in cents: 25.00 comes back as 2500 with zeros before it.
    std::string (*grande_total)(const BibliotecaFornecedor&);
    // Whether the printer says, after a refused call, that a fiscal coupon is open (Bematech
    // and Daruma: st1 bit 2; Epson: the coupon-open document state and a message).
    bool (*recusou_por_cupom_aberto)(const BibliotecaFornecedor&);
    // Whether the printer says a cancellation was refused.
    bool (*recusou_cancelamento)(const BibliotecaFornecedor&);
    int (*relatorio)(const BibliotecaFornecedor&);  // a management report, opened and closed
};

// GoogleTest finds this function by the type's namespace and uses it to describe the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const MarcaSim& m, std::ostream* os) {
    *os << m.marca << " " << m.modelo;
}

// Tells how the last command went, so it must directly follow the call it is asked about; another
// command in between would put its own outcome there.
StatusSim status_bematech(const BibliotecaFornecedor& b) {
    StatusSim s;
    ECF_SIM(b, Bematech_FI_RetornoImpressora, &s.ack, &s.st1, &s.st2);
    return s;
}

StatusSim status_daruma(const BibliotecaFornecedor& b) {
    StatusSim s;
    ECF_SIM(b, Daruma_FI_RetornoImpressora, &s.ack, &s.st1, &s.st2);
    return s;
}

// The strings keep the full width of the reply, padding included, so comparisons cut out a part or
// count the blanks: a message of 100 blanks means there is none.
struct EstadoEpsonSim {
    int retorno = 0;
    std::string impressora, fiscal, codigo, mensagem;
};

EstadoEpsonSim estado_epson(const BibliotecaFornecedor& b) {
    std::string i(16, ' '), f(16, ' '), c(4, ' '), m(100, ' ');
    EstadoEpsonSim e;
    // The library writes straight into the four strings, whose sizes of 16, 16, 4 and 100
    // characters are the widths of the reply's parts.
    e.retorno = ECF_SIM(b, EPSON_Obter_Estado_ImpressoraEX, i.data(), f.data(), c.data(), m.data());
    e.impressora = i;
    e.fiscal = f;
    e.codigo = c;
    e.mensagem = m;
    return e;
}

// The calls listed in the braces have all run, from left to right, before this function is
// entered. A failure therefore does not stop the calls after it; the function just picks the first
// result that differs from success.
int primeiro_erro(std::initializer_list<int> resultados, int sucesso) {
    for (int r : resultados) {
        if (r != sucesso) {
            return r;
        }
    }
    return sucesso;
}

const MarcaSim kMarcasSim[] = {
    {"BEMATECH", "MP-4200 TH FI", "BEMAFI32", 1,
     [](const BibliotecaFornecedor& b) { return ECF_SIM(b, Bematech_FI_AbreCupomMFD, "", "", ""); },
     [](const BibliotecaFornecedor& b) {
         // The first call takes the unit price before the quantity, 10,000 and then 2,000, for
         // 20.00 at 18%. The second takes the quantity first and carries its own discount: 1 ×
         // 5.00 less 0.50.
         return primeiro_erro(
             {ECF_SIM(b, Bematech_FI_VendeItemDepartamento, "7891000100103", "Arroz", "1800",
                      "10,000", "2,000", "0,00", "0,00", "01", "UN"),
              ECF_SIM(b, Bematech_FI_VendeItem, "22", "Refrigerante", "FF", "F", "1,000", 3,
                      "5,000", "$", "0,50")},
             1);
     },
     [](const BibliotecaFornecedor& b) {
         // Both amounts are in cents: 1.00 off leaves 23.50 to pay, and 50.00 in cash covers it,
         // so the coupon can be closed.
         return primeiro_erro(
             {ECF_SIM(b, Bematech_FI_IniciaFechamentoCupomMFD, "D", "$", "0", "100"),
              ECF_SIM(b, Bematech_FI_EfetuaFormaPagamentoMFD, "Dinheiro", "5000", "1", "")},
             1);
     },
     [](const BibliotecaFornecedor& b) {
         return ECF_SIM(b, Bematech_FI_TerminaFechamentoCupom, "Volte sempre");
     },
     [](const BibliotecaFornecedor& b) {
         return ECF_SIM(b, Bematech_FI_CancelaCupomMFD, nullptr, nullptr, nullptr);
     },
     [](const BibliotecaFornecedor& b) {
         std::string gt(18, ' ');
         ECF_SIM(b, Bematech_FI_GrandeTotal, gt.data());
         return gt;
     },
     [](const BibliotecaFornecedor& b) { return (status_bematech(b).st1 & 2) != 0; },
     [](const BibliotecaFornecedor& b) { return (status_bematech(b).st2 & 4) != 0; },
     [](const BibliotecaFornecedor& b) {
         return primeiro_erro({ECF_SIM(b, Bematech_FI_RelatorioGerencial, "Texto\r"),
                               ECF_SIM(b, Bematech_FI_FechaRelatorioGerencial)},
                              1);
     }},
    {"DARUMA", "FS 600", "Daruma32", 1,
     [](const BibliotecaFornecedor& b) { return ECF_SIM(b, Daruma_FI_AbreCupom, ""); },
     [](const BibliotecaFornecedor& b) {
         // Both items go through the same call here, quantity before price, with the rate written
         // "I1800" where Bematech's call has "1800".
         return primeiro_erro({ECF_SIM(b, Daruma_FI_VendeItem, "7891000100103", "Arroz", "I1800",
                                       "F", "2,000", 2, "10,00", "$", "0,00"),
                               ECF_SIM(b, Daruma_FI_VendeItem, "22", "Refrigerante", "FF", "F",
                                       "1,000", 2, "5,00", "$", "0,50")},
                              1);
     },
     [](const BibliotecaFornecedor& b) {
         return primeiro_erro({ECF_SIM(b, Daruma_FI_IniciaFechamentoCupom, "D", "$", "1,00"),
                               ECF_SIM(b, Daruma_FI_EfetuaFormaPagamento, "DINHEIRO", "50,00")},
                              1);
     },
     [](const BibliotecaFornecedor& b) {
         return ECF_SIM(b, Daruma_FI_TerminaFechamentoCupom, "Volte sempre");
     },
     [](const BibliotecaFornecedor& b) { return ECF_SIM(b, Daruma_FI_CancelaCupom); },
     [](const BibliotecaFornecedor& b) {
         std::string gt(18, ' ');
         ECF_SIM(b, Daruma_FI_GrandeTotal, gt.data());
         return gt;
     },
     [](const BibliotecaFornecedor& b) { return (status_daruma(b).st1 & 2) != 0; },
     [](const BibliotecaFornecedor& b) { return (status_daruma(b).st2 & 4) != 0; },
     [](const BibliotecaFornecedor& b) {
         return primeiro_erro({ECF_SIM(b, Daruma_FI_RelatorioGerencial, "Texto\r"),
                               ECF_SIM(b, Daruma_FI_FechaRelatorioGerencial)},
                              1);
     }},
    {"EPSON", "TM-T81FII", "InterfaceEpson", 0,
     [](const BibliotecaFornecedor& b) {
         return ECF_SIM(b, EPSON_Fiscal_Abrir_Cupom, "", "", "", "", 1);
     },
     [](const BibliotecaFornecedor& b) {
         // Numbers come as bare digits followed by their count of decimals: "2000" with 3 is 2.000
         // and "1800" with 2 is 18.00. The item discount is a call of its own and falls on the
         // item just sold, so it must come right after the second one.
         return primeiro_erro({ECF_SIM(b, EPSON_Fiscal_Vender_Item, "7891000100103", "Arroz",
                                       "2000", 3, "UN", "10000", 3, "1800", 2),
                               ECF_SIM(b, EPSON_Fiscal_Vender_Item, "22", "Refrigerante", "1000", 3,
                                       "UN", "5000", 3, "F", 2),
                               ECF_SIM(b, EPSON_Fiscal_Desconto_Acrescimo_Item, "50", 2, 1, 0)},
                              0);
     },
     [](const BibliotecaFornecedor& b) {
         // The payment form is given by its number; "1" is the one that the day's totals list as
         // Dinheiro.
         return primeiro_erro({ECF_SIM(b, EPSON_Fiscal_Desconto_Acrescimo_Subtotal, "100", 2, 1, 0),
                               ECF_SIM(b, EPSON_Fiscal_Pagamento, "1", "5000", 2, "", "")},
                              0);
     },
     [](const BibliotecaFornecedor& b) {
         return primeiro_erro({ECF_SIM(b, EPSON_Fiscal_Imprimir_MensagemEX, "Volte sempre"),
                               ECF_SIM(b, EPSON_Fiscal_Fechar_Cupom, 1, 0)},
                              0);
     },
     [](const BibliotecaFornecedor& b) { return ECF_SIM(b, EPSON_Fiscal_Cancelar_Cupom); },
     [](const BibliotecaFornecedor& b) {
         std::string gt(18, ' ');
         ECF_SIM(b, EPSON_Obter_GT, gt.data());
         return gt;
     },
     [](const BibliotecaFornecedor& b) {
         // The open-coupon state alone would also be true after a sale that went well, so a
         // refusal needs the error code and the message too.
         EstadoEpsonSim e = estado_epson(b);
         return e.fiscal.substr(12, 4) == "0001" && e.codigo != "0000" &&
                e.mensagem.find("Cupom fiscal aberto") == 0;
     },
     [](const BibliotecaFornecedor& b) {
         EstadoEpsonSim e = estado_epson(b);
         return e.codigo != "0000" && e.mensagem.find("Cancelamento") == 0;
     },
     [](const BibliotecaFornecedor& b) {
         // Epson opens the report, prints and closes it in three calls; the other two brands pass
         // the text with the opening call.
         return primeiro_erro({ECF_SIM(b, EPSON_NaoFiscal_Abrir_Relatorio_Gerencial, "1"),
                               ECF_SIM(b, EPSON_NaoFiscal_Imprimir_LinhaEX, "Texto"),
                               ECF_SIM(b, EPSON_NaoFiscal_Fechar_Relatorio_Gerencial, 1)},
                              0);
     }},
};

// Members are destroyed in reverse order, so the library and the simulator go before the temporary
// folder they work on.
class SimuladorEcfTest : public ::testing::TestWithParam<MarcaSim> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Creating the simulator also makes its folder the one the library works on, so it must
        // exist before the first call.
        sim_ = std::make_unique<SimuladorEcf>(dir_.path() + "/ecf", GetParam().marca,
                                              GetParam().modelo);
        ASSERT_TRUE(biblioteca_.carrega(SimuladorEcf::biblioteca(GetParam().biblioteca)))
            << biblioteca_.erro().toStdString();
    }

    // A whole coupon, every step checked.
    void cupom_completo() {
        // An ASSERT here leaves this helper and not the test that called it, so the test runs on
        // after a failure. A coupon done this way adds 25.00 to the gross sale and 23.50 net, and
        // takes one COO and one CCF.
        const MarcaSim& m = GetParam();
        ASSERT_EQ(m.abre(biblioteca_), m.sucesso);
        ASSERT_EQ(m.vende(biblioteca_), m.sucesso);
        ASSERT_EQ(m.totaliza_paga(biblioteca_), m.sucesso);
        ASSERT_EQ(m.fecha(biblioteca_), m.sucesso);
    }

    // Bematech and Daruma answer 1 and tell the refusal in the status; Epson fails the call
    // with a code the till takes as a failure (it reads 1 as done as well as 0).
    bool cancelamento_recusado() {
        const MarcaSim& m = GetParam();
        const int r = m.cancela(biblioteca_);
        // Must be read straight after the cancellation, before another command replaces the
        // status.
        const bool recusou = m.recusou_cancelamento(biblioteca_);
        return recusou && (m.sucesso == 1 ? r == 1 : r != 0 && r != 1);
    }

    QTemporaryDir dir_;
    std::unique_ptr<SimuladorEcf> sim_;
    BibliotecaFornecedor biblioteca_;
};

// A refused opening must change nothing: the counters stay at 1, the two items stay in the coupon,
// and the sale can still be paid and closed.
TEST_P(SimuladorEcfTest, SecondCouponIsRefusedWhileOneIsOpen) {
    const MarcaSim& m = GetParam();
    ASSERT_EQ(m.abre(biblioteca_), m.sucesso);
    ASSERT_EQ(m.vende(biblioteca_), m.sucesso);

    const int segunda = m.abre(biblioteca_);
    // The result is checked for Epson alone; the other two brands may answer 1 to a refused
    // opening, and for them the status below decides.
    if (m.sucesso == 0) {
        EXPECT_NE(segunda, 0);
        EXPECT_NE(segunda, 1) << "the till would take it as done";
    }
    EXPECT_TRUE(m.recusou_por_cupom_aberto(biblioteca_));
    // The refused opening took no counter and left the first coupon as it was.
    const QJsonObject e = sim_->estado();
    EXPECT_EQ(e["coo"].toInt(), 1);
    EXPECT_EQ(e["ccf"].toInt(), 1);
    EXPECT_EQ(e["documento"].toObject()["itens"].toArray().size(), 2);
    // The coupon goes on to its end.
    ASSERT_EQ(m.totaliza_paga(biblioteca_), m.sucesso);
    ASSERT_EQ(m.fecha(biblioteca_), m.sucesso);
    EXPECT_TRUE(sim_->estado()["documento"].isNull());
}

TEST_P(SimuladorEcfTest, OnlyTheOpenOrTheLastCouponCanBeCancelled) {
    const MarcaSim& m = GetParam();
    cupom_completo();
    cupom_completo();
    ASSERT_EQ(m.cancela(biblioteca_), m.sucesso) << "the last coupon";
    QJsonObject dia = sim_->estado()["dia"].toObject();
    EXPECT_DOUBLE_EQ(dia["cancelamentos"].toDouble(), 23.50);

    // The coupon before it is not the last one any more.
    EXPECT_TRUE(cancelamento_recusado()) << "an older coupon";
    // Nor is a coupon followed by another document.
    cupom_completo();
    // A management report is a document too, so after it the coupon just closed no longer counts
    // as the last one.
    ASSERT_EQ(m.relatorio(biblioteca_), m.sucesso);
    EXPECT_TRUE(cancelamento_recusado()) << "a coupon before a report";
    dia = sim_->estado()["dia"].toObject();
    EXPECT_DOUBLE_EQ(dia["cancelamentos"].toDouble(), 23.50);

    // An open coupon is always cancellable.
    ASSERT_EQ(m.abre(biblioteca_), m.sucesso);
    ASSERT_EQ(m.vende(biblioteca_), m.sucesso);
    EXPECT_EQ(m.cancela(biblioteca_), m.sucesso);
    // For the brands that answer 1 to a refusal as well, the missing document is what shows that
    // the coupon is really gone.
    EXPECT_TRUE(sim_->estado()["documento"].isNull());
}

// Reads the total at four stages: before the sale, paid but open, closed, and cancelled. It moves
// once, at the closing, from 0 to 2500 cents.
TEST_P(SimuladorEcfTest, GrandTotalGrowsOnlyWhenTheCouponCloses) {
    const MarcaSim& m = GetParam();
    EXPECT_EQ(m.grande_total(biblioteca_), "000000000000000000");
    ASSERT_EQ(m.abre(biblioteca_), m.sucesso);
    ASSERT_EQ(m.vende(biblioteca_), m.sucesso);
    ASSERT_EQ(m.totaliza_paga(biblioteca_), m.sucesso);
    EXPECT_EQ(m.grande_total(biblioteca_), "000000000000000000") << "paid, not closed";
    ASSERT_EQ(m.fecha(biblioteca_), m.sucesso);
    // The grand total takes the gross sale, before the discounts.
    EXPECT_EQ(m.grande_total(biblioteca_), "000000000000002500");
    // Cancelling the closed coupon takes nothing back from it.
    ASSERT_EQ(m.cancela(biblioteca_), m.sucesso);
    EXPECT_EQ(m.grande_total(biblioteca_), "000000000000002500");
}

// Two sales of 25.00 gross make 50.00. The numbers run to 3 because the cancellation takes one as
// well. The cancelled coupon counts 24.50, its gross less the 0.50 item discount, since it never
// got to the subtotal discount; discounts come to 0.50 + 1.00 + 0.50 = 2.00.
TEST_P(SimuladorEcfTest, ReductionZTotalsTheDayAndStartsANewOne) {
    const MarcaSim& m = GetParam();
    cupom_completo();
    // A second sale cancelled while open: its items are all cancellation.
    ASSERT_EQ(m.abre(biblioteca_), m.sucesso);
    ASSERT_EQ(m.vende(biblioteca_), m.sucesso);
    ASSERT_EQ(m.cancela(biblioteca_), m.sucesso);

    const QJsonObject z = sim_->reducao_z();
    // Missing keys of an empty object read as 0, so the zeros expected further down mean something
    // only once a report is known to be there.
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z["crz"].toInt(), 1);
    EXPECT_EQ(z["coo_inicial"].toInt(), 1);
    EXPECT_EQ(z["coo_final"].toInt(), 3);
    EXPECT_DOUBLE_EQ(z["venda_bruta"].toDouble(), 50.00);
    EXPECT_DOUBLE_EQ(z["gt"].toDouble(), 50.00);
    EXPECT_DOUBLE_EQ(z["cancelamentos"].toDouble(), 24.50);
    EXPECT_DOUBLE_EQ(z["descontos"].toDouble(), 2.00);
    EXPECT_DOUBLE_EQ(z["acrescimos"].toDouble(), 0.00);
    const QJsonObject t = z["totalizadores"].toObject();
    // The subtotal's discount shared in proportion: 1.00 × 20.00 / 24.50 on the 18% rate.
    EXPECT_DOUBLE_EQ(t["T1800"].toDouble(), 19.18);
    EXPECT_DOUBLE_EQ(t["F1"].toDouble(), 4.32);
    for (const char* vazio : {"I1", "N1", "S0500"}) {
        // A key that is not there would also read as 0.0, so its presence is checked before its
        // value.
        ASSERT_TRUE(t.contains(vazio)) << vazio;
        EXPECT_DOUBLE_EQ(t[vazio].toDouble(), 0.0) << vazio;
    }
    // Gross sale = totalisers + cancellations + discounts - increases, to the cent.
    double soma = 0;
    // A range-for over a QJsonObject gives the values, here the amounts of the totalisers: 19.18 +
    // 4.32 and zeros, 23.50 in sum.
    for (const auto& v : t) {
        soma += v.toDouble();
    }
    // The amounts are doubles, so their sum may be off by a tiny fraction; the tolerance stays
    // well below one cent.
    EXPECT_NEAR(soma + 24.50 + 2.00, 50.00, 0.001);

    // The next day starts from zero; the grand total carries on.
    const QJsonObject z2 = sim_->reducao_z();
    EXPECT_EQ(z2["crz"].toInt(), 2);
    EXPECT_DOUBLE_EQ(z2["venda_bruta"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(z2["totalizadores"].toObject()["T1800"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(z2["gt"].toDouble(), 50.00);
    // After the reduction no coupon of the closed day can be cancelled.
    EXPECT_TRUE(cancelamento_recusado());
}

// What each read answers after a coupon and a management report, on a set clock: the layouts
// the till reads its counters and identity from.
struct LeituraSim {
    const char* funcao;
    std::string (*le)(const BibliotecaFornecedor&);
    // The whole reply, with its blanks, so an answer of the wrong width fails just as a wrong
    // value does.
    std::string esperado;
};

// Gives the entry point a buffer of blanks of exactly the stated width and returns all of it, so
// positions the printer did not write show up as blanks in the comparison.
template <class F>
std::string le_buffer(int tamanho, F chama) {
    std::string buffer(tamanho, ' ');
    chama(buffer.data());
    return buffer;
}

// Five programmed rates and eleven empty ones make 16 entries of 5 characters, 80 in all. Asked
// for 79, the text loses its last comma; asked for 100, it gets 20 blanks at the end.
std::string aliquotas_bd(std::size_t tamanho) {
    std::string s = "1800,1200,0700,2500,0500,";
    for (int i = 0; i < 11; ++i) {
        s += "0000,";
    }
    // Taking the smaller size keeps resize from growing the text with zero bytes, and keeps the
    // subtraction below from wrapping around, since both sizes are unsigned.
    s.resize(std::min(s.size(), tamanho));
    return s + std::string(tamanho - s.size(), ' ');
}

// One record of the table has 24 characters: two of number, four of rate, one of type and 17
// blanks.
std::string registro_epson(const char* n, const char* aliquota, char tipo) {
    return std::string(n) + aliquota + tipo + std::string(17, ' ');
}

// Built once, at the first call. The expected values belong to one exact sequence, a whole coupon
// followed by a management report: COO 2, CCF 1, GNF 1, CRG 1 and no linked voucher. A change to
// that sequence in the test changes most of the counters here.
const std::map<std::string, std::vector<LeituraSim>>& leituras_sim() {
    static const std::map<std::string, std::vector<LeituraSim>> kLeituras = {
        {"BEMATECH",
         {{"NumeroCupom",
           [](const BibliotecaFornecedor& b) {
               // The coupon took number 1 and the report number 2, so the last document is 000002.
               return le_buffer(6, [&](char* s) { ECF_SIM(b, Bematech_FI_NumeroCupom, s); });
           },
           "000002"},
          {"ContadorCupomFiscalMFD",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(
                   6, [&](char* s) { ECF_SIM(b, Bematech_FI_ContadorCupomFiscalMFD, s); });
           },
           "000001"},
          {"NumeroOperacoesNaoFiscais",
           [](const BibliotecaFornecedor& b) {
               // The report counts as a non-fiscal operation, which is why this is 1 although no
               // receipt was issued.
               return le_buffer(
                   6, [&](char* s) { ECF_SIM(b, Bematech_FI_NumeroOperacoesNaoFiscais, s); });
           },
           "000001"},
          {"ContadorRelatoriosGerenciaisMFD",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(
                   6, [&](char* s) { ECF_SIM(b, Bematech_FI_ContadorRelatoriosGerenciaisMFD, s); });
           },
           "000001"},
          {"ContadorComprovantesCreditoMFD",
           [](const BibliotecaFornecedor& b) {
               // This counter has four digits where the others have six, and it stays at zero
               // because no linked voucher was printed.
               return le_buffer(
                   4, [&](char* s) { ECF_SIM(b, Bematech_FI_ContadorComprovantesCreditoMFD, s); });
           },
           "0000"},
          {"GrandeTotal",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(18, [&](char* s) { ECF_SIM(b, Bematech_FI_GrandeTotal, s); });
           },
           "000000000000002500"},
          {"RetornoAliquotas",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(100, [&](char* s) { ECF_SIM(b, Bematech_FI_RetornoAliquotas, s); });
           },
           aliquotas_bd(100)},
          {"DataHoraImpressora",
           [](const BibliotecaFornecedor& b) {
               // Date and time come in two separate buffers; the bar between them keeps a shift
               // from one into the other visible. 15 January 2024 at 10:30 reads as 150124 and
               // 103000.
               std::string data(6, ' '), hora(6, ' ');
               ECF_SIM(b, Bematech_FI_DataHoraImpressora, data.data(), hora.data());
               return data + "|" + hora;
           },
           "150124|103000"},
          {"NumeroSerieMFD",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(20, [&](char* s) { ECF_SIM(b, Bematech_FI_NumeroSerieMFD, s); });
           },
           "BE091910100011234567"}}},
        {"DARUMA",
         {{"RetornaInformacao 30",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(
                   6, [&](char* s) { ECF_SIM(b, Daruma_FIMFD_RetornaInformacao, "30", s); });
           },
           "000001"},
          {"RetornaInformacao 33",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(
                   6, [&](char* s) { ECF_SIM(b, Daruma_FIMFD_RetornaInformacao, "33", s); });
           },
           "000001"},
          {"RetornaInformacao 45",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(
                   4, [&](char* s) { ECF_SIM(b, Daruma_FIMFD_RetornaInformacao, "45", s); });
           },
           "0000"},
          {"NumeroCupom",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(6, [&](char* s) { ECF_SIM(b, Daruma_FI_NumeroCupom, s); });
           },
           "000002"},
          {"RetornoAliquotas",
           [](const BibliotecaFornecedor& b) {
               return le_buffer(79, [&](char* s) { ECF_SIM(b, Daruma_FI_RetornoAliquotas, s); });
           },
           aliquotas_bd(79)},
          {"NumeroSerie",
           [](const BibliotecaFornecedor& b) {
               // This reply has room for 15 characters, so the configured serial number of 20
               // comes back cut to its first 15.
               return le_buffer(15, [&](char* s) { ECF_SIM(b, Daruma_FI_NumeroSerie, s); });
           },
           "BE0919101000112"}}},
        {"EPSON",
         {{"Obter_Contadores COO, GNF, CRG, CCF",
           [](const BibliotecaFornecedor& b) {
               std::string c =
                   le_buffer(85, [&](char* s) { ECF_SIM(b, EPSON_Obter_Contadores, s); });
               // The counters sit at fixed positions of one long reply, six digits each: COO at 0,
               // GNF at 18, CRG at 36 and CCF at 42.
               return c.substr(0, 6) + c.substr(18, 6) + c.substr(36, 6) + c.substr(42, 6);
           },
           "000002000001000001000001"},
          {"Obter_Hora_Relogio",
           [](const BibliotecaFornecedor& b) {
               // Day, month, four-digit year and the time take 14 characters; the fifteenth stays
               // blank.
               return le_buffer(15, [&](char* s) { ECF_SIM(b, EPSON_Obter_Hora_Relogio, s); });
           },
           "15012024103000 "},
          {"Obter_Dados_Impressora serial, type, firmware",
           [](const BibliotecaFornecedor& b) {
               std::string d =
                   le_buffer(108, [&](char* s) { ECF_SIM(b, EPSON_Obter_Dados_Impressora, s); });
               // Cuts the serial number, the type and the firmware out of their fixed positions;
               // the bars show where one part ends and the next begins.
               return d.substr(0, 20) + "|" + d.substr(60, 20) + "|" + d.substr(100, 8);
           },
           "BE091910100011234567|ECF-IF              |010300  "},
          {"Obter_Numero_ECF_Loja",
           [](const BibliotecaFornecedor& b) {
               // The first three of the eight characters hold the printer's number, so the
               // configured 7 reads as 007.
               return le_buffer(8, [&](char* s) { ECF_SIM(b, EPSON_Obter_Numero_ECF_Loja, s); })
                   .substr(0, 3);
           },
           "007"},
          {"Obter_Tabela_Aliquotas",
           [](const BibliotecaFornecedor& b) {
               std::string t =
                   le_buffer(553, [&](char* s) { ECF_SIM(b, EPSON_Obter_Tabela_Aliquotas, s); });
               // The table ends at a zero byte, well before the end of the buffer; what follows is
               // not part of the answer. With no zero byte the whole buffer would be compared and
               // the check would fail.
               return t.substr(0, t.find('\0'));
           },
           registro_epson("01", "1800", 'T') + registro_epson("02", "1200", 'T') +
               registro_epson("03", "0700", 'T') + registro_epson("04", "2500", 'T') +
               registro_epson("05", "0500", 'S')}}},
    };
    return kLeituras;
}

TEST_P(SimuladorEcfTest, ReadsAnswerInTheLayoutsTheTillReads) {
    const MarcaSim& m = GetParam();
    // The identity must be set before the readings, because the expected serial number and 007
    // come from here.
    sim_->configura(QJsonObject{{"numero_serie", "BE091910100011234567"}, {"numero_ecf", 7}});
    // The expected time ends in 00 seconds however long the test takes, so the readings depend on
    // this set clock and not on the machine's.
    sim_->define_relogio(QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    cupom_completo();
    ASSERT_EQ(m.relatorio(biblioteca_), m.sucesso);
    for (const LeituraSim& l : leituras_sim().at(m.marca)) {
        SCOPED_TRACE(l.funcao);
        EXPECT_EQ(l.le(biblioteca_), l.esperado);
    }
}

// A day left without its Reduction Z: refused, or reduced by the printer first.
TEST_P(SimuladorEcfTest, ANewDayNeedsTheReductionZOfTheLastOne) {
    const MarcaSim& m = GetParam();
    for (bool automatica : {false, true}) {
        SCOPED_TRACE(automatica ? "automatic" : "by hand");
        QTemporaryDir dir;
        // From here the library works on this simulator's folder, and cupom_completo(), which
        // knows nothing of it, sells there too. The fixture's own simulator is left alone
        // meanwhile.
        SimuladorEcf sim(dir.path() + "/ecf", m.marca, m.modelo);
        sim.configura(QJsonObject{{"reducao_z_automatica", automatica}});
        sim.define_relogio(QDateTime(QDate(2024, 1, 15), QTime(22, 0)));
        cupom_completo();
        // Moves the clock past midnight with the coupon's day still not reduced, which is the
        // situation the next opening has to deal with.
        sim.define_relogio(QDateTime(QDate(2024, 1, 16), QTime(8, 0)));

        const int abertura = m.abre(biblioteca_);
        if (automatica) {
            ASSERT_EQ(abertura, m.sucesso);
            // The automatic reduction has no command of its own; it is recorded in the journal
            // line of the opening that caused it.
            const QJsonObject z = sim.diario().last()["reducao_automatica"].toObject();
            EXPECT_EQ(z["data"].toString(), "2024-01-15");
            EXPECT_DOUBLE_EQ(z["venda_bruta"].toDouble(), 25.00);
            // The sale took number 1, the automatic reduction 2 and the new coupon 3.
            EXPECT_EQ(sim.estado()["documento"].toObject()["coo"].toInt(), 3);
        } else {
            // Bematech and Daruma answer 1 even to this refusal, so the checks that follow, no
            // document and an unchanged counter, are what prove it.
            EXPECT_TRUE(m.sucesso == 1 ? abertura == 1 : abertura != 0);
            EXPECT_TRUE(sim.estado()["documento"].isNull());
            EXPECT_EQ(sim.estado()["coo"].toInt(), 1);
            // The reduction bears the date of the day it closes, although the clock already shows
            // the 16th; after it the opening is accepted.
            EXPECT_EQ(sim.reducao_z()["data"].toString(), "2024-01-15");
            EXPECT_EQ(m.abre(biblioteca_), m.sucesso);
        }
        ASSERT_EQ(m.cancela(biblioteca_), m.sucesso);
        // Hands the library back to the fixture's folder before this round's simulator and its
        // temporary folder go.
        sim_->ativa();
    }
}

// A non-fiscal receipt of 100.00 on totaliser 01 (Epson: 03), 10.00 interest, 5.00 off, paid
// 105.00 in cash: the day's non-fiscal total takes it, the grand total does not.
int recebimento_sim(const char* marca, const BibliotecaFornecedor& b) {
    // As a std::string the brand is compared by its text; comparing the two char pointers would
    // compare addresses.
    const std::string m = marca;
    if (m == "BEMATECH") {
        return primeiro_erro(
            {ECF_SIM(b, Bematech_FI_AbreRecebimentoNaoFiscalMFD, "123.456.789-09", "Cliente", ""),
             ECF_SIM(b, Bematech_FI_EfetuaRecebimentoNaoFiscalMFD, "01", "100,00"),
             ECF_SIM(b, Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD, "X", "$", "1000",
                     "500"),
             ECF_SIM(b, Bematech_FI_EfetuaFormaPagamentoMFD, "Dinheiro", "10500", "1", ""),
             ECF_SIM(b, Bematech_FI_FechaRecebimentoNaoFiscalMFD, "")},
            1);
    }
    if (m == "DARUMA") {
        return primeiro_erro(
            {ECF_SIM(b, Daruma_FIMFD_AbreRecebimentoNaoFiscal, "123.456.789-09", "Cliente", ""),
             ECF_SIM(b, Daruma_FIMFD_RecebimentoNaoFiscal, "01", "A", "$", "0,00", "100,00"),
             ECF_SIM(b, Daruma_FIMFD_IniciaFechamentoNaoFiscal, "A", "$", "5,00"),
             ECF_SIM(b, Daruma_FI_EfetuaFormaPagamento, "DINHEIRO", "105,00"),
             ECF_SIM(b, Daruma_FIMFD_TerminaFechamentoNaoFiscal, " ")},
            1);
    }
    return primeiro_erro(
        {ECF_SIM(b, EPSON_NaoFiscal_Abrir_Comprovante, "123.456.789-09", "Cliente", "", "", 2),
         ECF_SIM(b, EPSON_NaoFiscal_Vender_Item, "3", "10000", 2),
         ECF_SIM(b, EPSON_NaoFiscal_Pagamento, "1", "10500", 2, "", ""),
         ECF_SIM(b, EPSON_NaoFiscal_Fechar_Comprovante, 1)},
        0);
}

// The receipt takes a COO and a GNF but no CCF, and touches neither the gross sale nor the grand
// total.
TEST_P(SimuladorEcfTest, ANonFiscalReceiptGoesToItsOwnTotal) {
    const MarcaSim& m = GetParam();
    ASSERT_EQ(recebimento_sim(m.marca, biblioteca_), m.sucesso);
    const QJsonObject e = sim_->estado();
    EXPECT_TRUE(e["documento"].isNull());
    EXPECT_EQ(e["coo"].toInt(), 1);
    EXPECT_EQ(e["gnf"].toInt(), 1);
    EXPECT_EQ(e["ccf"].toInt(), 0);
    const QJsonObject z = sim_->reducao_z();
    // The totaliser follows the item number used in recebimento_sim: "3" for Epson, the brand
    // whose success is 0, and "01" for the other two.
    const char* totalizador = m.sucesso == 0 ? "03" : "01";
    EXPECT_DOUBLE_EQ(z["nao_fiscais"].toObject()[totalizador].toDouble(), 100.00);
    // The payment form takes the 105.00 paid, while the non-fiscal totaliser above takes the
    // item's 100.00 without the 5.00 added at the closing.
    EXPECT_DOUBLE_EQ(z["formas"].toObject()["Dinheiro"].toDouble(), 105.00);
    EXPECT_DOUBLE_EQ(z["gt"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(z["venda_bruta"].toDouble(), 0.0);
}

// The brand becomes the end of the test's name, which GoogleTest accepts only when it is unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Marcas, SimuladorEcfTest, ::testing::ValuesIn(kMarcasSim),
                         [](const auto& info) { return std::string(info.param.marca); });

// One printer with its library already loaded, for the tests on faults, journal and state that
// need no comparison between brands.
class SimuladorEcfBematechTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sim_ = std::make_unique<SimuladorEcf>(dir_.path() + "/ecf", "BEMATECH", "MP-4200 TH FI");
        ASSERT_TRUE(bematech_.carrega(SimuladorEcf::biblioteca("BEMAFI32")));
    }

    // Sells one item of 1.00. The result is 1 even when no coupon is open and the sale is refused,
    // so tests look at itens() to learn whether the item was registered.
    int vende() const {
        return ECF_SIM(bematech_, Bematech_FI_VendeItemDepartamento, "1", "Item", "1800", "1,000",
                       "1,000", "0,00", "0,00", "01", "UN");
    }

    // Reads the state from the folder. With no document open the null value turns into an empty
    // object and an empty list, so the answer is 0.
    int itens() const { return sim_->estado()["documento"].toObject()["itens"].toArray().size(); }

    QTemporaryDir dir_;
    std::unique_ptr<SimuladorEcf> sim_;
    BibliotecaFornecedor bematech_;
};

struct CasoFalhaSim {
    const char* nome;
    const char* falha;  // the fault as JSON
    int esperados[3];   // results of three sales in a row
    // Shows what the printer really did, which the results alone do not: a sale may answer 1 and
    // still not be registered.
    int itens;          // items the coupon holds after them
    int st1_primeiro;   // st1 the printer reports after the first
};

// A fault with no "vezes" lasts one call. The returned -2 and the missing answer keep the sale
// from being registered, leaving 1 and 2 items. The st1 of 64 is reported but the sale goes
// through, so there are 3. The st2 error answers 1 and yet drops the first sale, leaving 2.
const CasoFalhaSim kFalhasSim[] = {
    {"retorno_duas_vezes",
     R"({"funcao": "Bematech_FI_VendeItemDepartamento", "vezes": 2, "retorno": -2})",
     {-2, -2, 1},
     1,
     0},
    {"sem_resposta",
     R"({"funcao": "Bematech_FI_VendeItemDepartamento", "sem_resposta": true})",
     {0, 1, 1},
     2,
     0},
    {"pouco_papel_executa",
     R"({"funcao": "Bematech_FI_VendeItemDepartamento", "st1": 64})",
     {1, 1, 1},
     3,
     64},
    {"qualquer_funcao_com_erro_de_status", R"({"funcao": "*", "st2": 1})", {1, 1, 1}, 2, 0},
};

TEST_F(SimuladorEcfBematechTest, AFaultLastsItsCountAndIsThenGone) {
    for (const CasoFalhaSim& caso : kFalhasSim) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_AbreCupomMFD, "", "", ""), 1);
        // Injected after the coupon is open; otherwise the fault meant for "*" would be spent on
        // the opening and not on the first sale.
        sim_->falha(QJsonDocument::fromJson(caso.falha).object());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(vende(), caso.esperados[i]) << "sale " << i;
            if (i == 0) {
                // The status query itself never takes a fault meant for any function.
                EXPECT_EQ(status_bematech(bematech_).st1, caso.st1_primeiro);
            }
        }
        EXPECT_EQ(itens(), caso.itens);
        // A fault that has run its count is also removed from the control file, so nothing is left
        // over for the next case.
        EXPECT_TRUE(sim_->controle()["falhas"].toArray().isEmpty());
        // Frees the printer for the next case, whose first step is to open a coupon.
        ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_CancelaCupomMFD, nullptr, nullptr, nullptr), 1);
    }
}

TEST_F(SimuladorEcfBematechTest, RepliesStayWithinTheBufferGiven) {
    // A byte after each buffer's end that no reply may touch.
    struct Leitura {
        const char* funcao;
        // The width of the reply, and so the number of blanks the call is given to fill.
        int tamanho;
        int (*chama)(const BibliotecaFornecedor&, char*);
    };
    static const Leitura kLeituras[] = {
        {"NumeroSerie", 15,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_NumeroSerie, s);
         }},
        {"NumeroSerieMFD", 20,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_NumeroSerieMFD, s);
         }},
        {"RetornoAliquotas", 79,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_RetornoAliquotas, s);
         }},
        {"VersaoFirmware", 4,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_VersaoFirmware, s);
         }},
        {"NumeroCupom", 6,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_NumeroCupom, s);
         }},
        {"VerificaTruncamento", 1,
         [](const BibliotecaFornecedor& b, char* s) {
             return ECF_SIM(b, Bematech_FI_VerificaTruncamento, s);
         }},
    };
    for (const Leitura& l : kLeituras) {
        SCOPED_TRACE(l.funcao);
        std::string buffer(l.tamanho, ' ');
        // The length is given because the literal starts with a zero byte; without it std::string
        // would stop there and be empty. The seven bytes are the terminator and a guard word.
        buffer += std::string("\0GUARDA", 7);
        EXPECT_EQ(l.chama(bematech_, buffer.data()), 1);
        EXPECT_EQ(buffer.substr(l.tamanho), std::string("\0GUARDA", 7));
        // A call that wrote nothing would leave the guard intact too, so the reply must also
        // differ from the blanks it started with.
        EXPECT_NE(buffer.substr(0, l.tamanho), std::string(l.tamanho, ' '));
    }
    // An injected reply longer than the buffer is cut to it.
    sim_->falha(QJsonObject{{"funcao", "Bematech_FI_NumeroCupom"}, {"resposta", "1234567890"}});
    std::string coo = std::string(6, ' ') + std::string("\0GUARDA", 7);
    EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_NumeroCupom, coo.data()), 1);
    // Ten digits were injected and six fit: 123456, then the seven guard bytes untouched, 13 in
    // all.
    EXPECT_EQ(coo, std::string("123456\0GUARDA", 13));
    const QJsonObject linha = sim_->chamadas("Bematech_FI_NumeroCupom").last();
    // The journal notes the buffer's size and the text after the cut, what the till received and
    // not what was injected.
    EXPECT_EQ(linha["args"].toArray()[0].toObject()["tamanho"].toInt(), 6);
    EXPECT_EQ(linha["respostas"].toArray()[0].toString(), "123456");
}

TEST_F(SimuladorEcfBematechTest, ATillKilledAfterACommandFindsItDone) {
    // The library is loaded before the fork: the child only calls into it.
    auto* abre =
        bematech_.rotina_de<zx::ecf::Bematech_FI_AbreCupomMFD_t>("Bematech_FI_AbreCupomMFD");
    auto* item = bematech_.rotina_de<zx::ecf::Bematech_FI_VendeItemDepartamento_t>(
        "Bematech_FI_VendeItemDepartamento");
    // Checked in the parent, since a failure recorded by the child would be lost with its process.
    ASSERT_TRUE(abre && item);
    // Without durable writes a killed process's completed commands are still in the files.
    for (const bool duravel : {true, false}) {
        SCOPED_TRACE(duravel ? "duravel" : "sem fsync");
        // A folder for each of the two modes, so the second round does not start from the first
        // one's coupon and journal.
        sim_ = std::make_unique<SimuladorEcf>(dir_.path() + (duravel ? "/duravel" : "/rapido"),
                                              "BEMATECH", "MP-4200 TH FI");
        sim_->duravel(duravel);
        // The parent has seen the folder before the child writes it.
        ASSERT_EQ(vende(), 1) << "no coupon open yet";
        // Removes the line of the call above, so the child's first command is number 1 in the
        // journal.
        sim_->limpa_diario();
        // Set after the parent's own call and just before the fork, so the three commands counted
        // are the child's: the opening, "Primeiro" and "Segundo".
        sim_->morre_apos(3);

        const pid_t filho = fork();
        ASSERT_NE(filho, -1);
        if (filho == 0) {
            abre("", "", "");
            item("1", "Primeiro", "1800", "1,000", "1,000", "0,00", "0,00", "01", "UN");
            item("2", "Segundo", "1800", "2,000", "1,000", "0,00", "0,00", "01", "UN");
            item("3", "Nunca", "1800", "3,000", "1,000", "0,00", "0,00", "01", "UN");
            // Reached only if the child was not killed; the wait below then sees a normal exit and
            // fails. _exit skips the destructors and output buffers copied from the parent, which
            // would otherwise remove the folder in use.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(filho, &status, 0), filho);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        const QList<QJsonObject> diario = sim_->diario();
        // The third command was journalled before the process died, and the fourth, "Nunca", left
        // no trace.
        ASSERT_EQ(diario.size(), 3);
        EXPECT_EQ(diario.last()["n"].toInt(), 3);
        EXPECT_EQ(diario.last()["args"].toArray()[1].toString(), "Segundo");
        const QJsonArray itens_gravados = sim_->estado()["documento"].toObject()["itens"].toArray();
        ASSERT_EQ(itens_gravados.size(), 2);
        EXPECT_EQ(itens_gravados[1].toObject()["descricao"].toString(), "Segundo");
        // The setting is spent with the child; were it still there, the parent's next sale could
        // kill the test program itself.
        EXPECT_FALSE(sim_->controle().contains("morre_apos_comando"));

        // The till comes back to the same coupon and the journal goes on from the child's.
        EXPECT_EQ(vende(), 1);
        // Two items from the child and one from the parent in the same coupon: the parent works on
        // what the child left, not on what it had read before the fork.
        EXPECT_EQ(itens(), 3);
        EXPECT_EQ(sim_->diario().last()["n"].toInt(), 4);
    }
}

// The files may be written by anyone between two calls, and the folder may change: the next
// call goes on from what is there now.
TEST_F(SimuladorEcfBematechTest, WhatIsWrittenBetweenCallsIsWhatTheNextCallSees) {
    // A lambda that returns a value cannot use ASSERT, which needs a void function, so a failed
    // call is only recorded here.
    const auto coo = [this] {
        std::string b(6, ' ');
        EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_NumeroCupom, b.data()), 1);
        return b;
    };
    const auto tipo = [this] {
        int t = 0;
        EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_VerificaTipoImpressora, &t), 1);
        return t;
    };
    // Changes the counter from outside the library in two ways: by rewriting the same file, or by
    // writing another and renaming it over the first. A reader that remembers the file has to
    // notice both.
    const auto grava_estado = [this](int numero, bool no_lugar) {
        QJsonObject e = sim_->estado();
        e["coo"] = numero;
        const QString caminho = sim_->pasta() + "/estado.json";
        const QString destino = no_lugar ? caminho : caminho + ".outro";
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(e).toJson());
        // Closed before the rename, so the data has left Qt's buffer when the file takes its final
        // name.
        f.close();
        if (!no_lugar) {
            // The system's rename replaces an existing file in one step, whereas QFile::rename
            // refuses when the target exists.
            ASSERT_EQ(::rename(QFile::encodeName(destino).constData(),
                               QFile::encodeName(caminho).constData()),
                      0);
        }
    };
    // The first readings make the library load the state and the description, so the later ones
    // show that changes are picked up and not just a first load.
    ASSERT_EQ(coo(), "000000");
    ASSERT_EQ(tipo(), 2);

    grava_estado(41, true);
    EXPECT_EQ(coo(), "000041") << "rewritten in place";
    grava_estado(7, false);
    EXPECT_EQ(coo(), "000007") << "replaced by another file";
    // The opening continues from the counter written by hand, 7, and takes number 8.
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_AbreCupomMFD, "", "", ""), 1);
    EXPECT_EQ(coo(), "000008");

    sim_->configura(QJsonObject{{"tipo_bematech", 1}});
    EXPECT_EQ(tipo(), 1) << "the printer's description";

    sim_->limpa_diario();
    coo();
    EXPECT_EQ(sim_->diario().first()["n"].toInt(), 1) << "a new journal";

    // Another folder, then back: each printer keeps its own counters and journal.
    SimuladorEcf outra(dir_.path() + "/outra", "BEMATECH", "MP-4200 TH FI");
    EXPECT_EQ(coo(), "000000");
    EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_AbreCupomMFD, "", "", ""), 1) << "none open there";
    // The reading of the counter and the opening are the two lines; the calls made before went to
    // the other printer's journal.
    EXPECT_EQ(outra.diario().size(), 2);
    sim_->ativa();
    EXPECT_EQ(coo(), "000008");
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(sim_->diario().last()["n"].toInt(), 2);
}

TEST(SimuladorEcfEpsonTest, AnInjectedExceptionLeavesTheLineUnprinted) {
    QTemporaryDir dir;
    SimuladorEcf sim(dir.path() + "/ecf", "EPSON", "TM-T900F");
    BibliotecaFornecedor epson;
    ASSERT_TRUE(epson.carrega(SimuladorEcf::biblioteca("InterfaceEpson")));
    // A line can be printed only inside an open report, so this comes before the fault is set.
    ASSERT_EQ(ECF_SIM(epson, EPSON_NaoFiscal_Abrir_Relatorio_Gerencial, "2"), 0);
    sim.falha(QJsonObject{{"funcao", "EPSON_NaoFiscal_Imprimir_LinhaEX"}, {"excecao", true}});
    // The failure crosses the library's boundary as a C++ exception instead of a result code. The
    // journal keeps the call, marked with the exception, while the report gets no line.
    EXPECT_THROW(ECF_SIM(epson, EPSON_NaoFiscal_Imprimir_LinhaEX, "Via do cliente"),
                 std::runtime_error);
    const QJsonObject linha = sim.diario().last();
    EXPECT_EQ(linha["funcao"].toString(), "EPSON_NaoFiscal_Imprimir_LinhaEX");
    EXPECT_TRUE(linha["excecao"].toBool());
    EXPECT_TRUE(sim.estado()["documento"].toObject()["linhas"].toArray().isEmpty());
    // The fault was spent on one call; the same line now prints and the report has exactly one.
    EXPECT_EQ(ECF_SIM(epson, EPSON_NaoFiscal_Imprimir_LinhaEX, "Via do cliente"), 0);
    EXPECT_EQ(sim.estado()["documento"].toObject()["linhas"].toArray().size(), 1);
}

TEST(SimuladorEcfDp20Test, ChequesNeedTheOpenPortAndAKnownBank) {
    QTemporaryDir dir;
    SimuladorEcf sim(dir.path() + "/ecf", "BEMATECH", "MP-4200 TH FI");
    BibliotecaFornecedor dp;
    ASSERT_TRUE(dp.carrega(SimuladorEcf::biblioteca("BemaDP32")));
    // Fixes the arguments that do not change, so the cases vary the bank, the amount and the date
    // alone.
    auto cheque = [&](const char* banco, const char* valor, const char* data) {
        return ECF_SIM(dp, Bematech_DP_ImprimeCheque, banco, valor, nullptr, nullptr, data,
                       nullptr);
    };
    EXPECT_EQ(cheque("001", "150,00", "15032024"), 0) << "port not open";
    // Locking the document also needs the port, so it gives 0 for the same reason as the cheque
    // above.
    EXPECT_EQ(ECF_SIM(dp, Bematech_DP_TravaDocumento, 1), 0) << "port not open";
    ASSERT_EQ(ECF_SIM(dp, Bematech_DP_IniciaPorta, "/dev/ttyS0"), 1);
    ASSERT_EQ(ECF_SIM(dp, Bematech_DP_TravaDocumento, 1), 1);
    EXPECT_TRUE(sim.estado()["dp20"].toObject()["documento_travado"].toBool());

    struct Caso {
        const char* banco;
        const char* valor;
        const char* data;
        int esperado;
    };
    // An unknown bank gives -3, and so does "1", which lacks the three digits. An amount that is
    // no number, or a date written with slashes, gives -2. An empty date is accepted.
    static const Caso kCheques[] = {
        {"001", "1.234,56", "15032024", 1}, {"341", "10,00", "", 1},
        {"000", "10,00", "15032024", -3},   {"1", "10,00", "15032024", -3},
        {"237", "dez", "15032024", -2},     {"237", "10,00", "15/03/2024", -2},
    };
    for (const Caso& c : kCheques) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.valor + " " + c.data);
        EXPECT_EQ(cheque(c.banco, c.valor, c.data), c.esperado);
    }
    // Each code the printer answers can be injected; an injected failure prints nothing.
    for (int codigo : {0, -2, -3}) {
        // The cheque sent is a good one and the port is open, so the code that comes back can only
        // be the injected one.
        sim.falha(QJsonObject{{"funcao", "Bematech_DP_ImprimeCheque"}, {"retorno", codigo}});
        EXPECT_EQ(cheque("001", "10,00", "15032024"), codigo);
    }
    // Only the first two cases of the table were printed; the refused and the injected ones do not
    // count.
    EXPECT_EQ(sim.estado()["dp20"].toObject()["cheques"].toInt(), 2);
    EXPECT_EQ(ECF_SIM(dp, Bematech_DP_TravaDocumento, 0), 1);
    EXPECT_EQ(ECF_SIM(dp, Bematech_DP_FechaPorta), 1);
    // Closing the port brings back the same 0 as before it was opened.
    EXPECT_EQ(cheque("001", "10,00", "15032024"), 0);
}

// Each model takes only the commands its generation has.
TEST(SimuladorEcfModelosTest, CommandsOfAnotherGenerationAreRefused) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* biblioteca;
        int (*chama)(const BibliotecaFornecedor&);
        int esperado;
        // Compared for Bematech alone, whose refusal still answers 1; Daruma's shows in the result
        // itself.
        int st1;  // Bematech's status after it
    };
    // The MP-20 FI refuses the MFD opening, seen in st1 as 4, but takes the plain one. The MP-25
    // FI accepts an MFD counter. For Daruma the same reading gives -11 on the FS 345 and works on
    // the FS 2100 T.
    static const Caso kCasos[] = {
        {"BEMATECH", "MP-20 FI", "BEMAFI32",
         [](const BibliotecaFornecedor& b) {
             return ECF_SIM(b, Bematech_FI_AbreCupomMFD, "", "", "");
         },
         1, 4},
        {"BEMATECH", "MP-20 FI", "BEMAFI32",
         [](const BibliotecaFornecedor& b) { return ECF_SIM(b, Bematech_FI_AbreCupom, ""); }, 1, 0},
        {"BEMATECH", "MP-25 FI", "BEMAFI32",
         [](const BibliotecaFornecedor& b) {
             std::string crg(6, ' ');
             return ECF_SIM(b, Bematech_FI_ContadorRelatoriosGerenciaisMFD, crg.data());
         },
         1, 0},
        {"DARUMA", "FS 345", "Daruma32",
         [](const BibliotecaFornecedor& b) {
             std::string ccf(6, ' ');
             return ECF_SIM(b, Daruma_FIMFD_RetornaInformacao, "30", ccf.data());
         },
         -11, 0},
        {"DARUMA", "FS 2100 T", "Daruma32",
         [](const BibliotecaFornecedor& b) {
             std::string ccf(6, ' ');
             return ECF_SIM(b, Daruma_FIMFD_RetornaInformacao, "30", ccf.data());
         },
         1, 0},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.modelo);
        QTemporaryDir dir;
        // A new printer in a new folder for each case, so a coupon opened by one case is not open
        // in the next.
        SimuladorEcf sim(dir.path() + "/ecf", c.marca, c.modelo);
        BibliotecaFornecedor b;
        ASSERT_TRUE(b.carrega(SimuladorEcf::biblioteca(c.biblioteca)));
        EXPECT_EQ(c.chama(b), c.esperado);
        if (std::string(c.marca) == "BEMATECH") {
            EXPECT_EQ(status_bematech(b).st1, c.st1);
        }
    }
}

TEST(SimuladorEcfEpsonTest, APrinterThatDoesNotAnswerIsOffline) {
    QTemporaryDir dir;
    SimuladorEcf sim(dir.path() + "/ecf", "EPSON", "TM-T900F");
    BibliotecaFornecedor epson;
    ASSERT_TRUE(epson.carrega(SimuladorEcf::biblioteca("InterfaceEpson")));
    // The opening uses up this fault, so the state query that follows is answered normally.
    sim.falha(QJsonObject{{"funcao", "EPSON_Fiscal_Abrir_Cupom"}, {"sem_resposta", true}});
    EXPECT_NE(ECF_SIM(epson, EPSON_Fiscal_Abrir_Cupom, "", "", "", "", 1), 0);
    EstadoEpsonSim e = estado_epson(epson);
    // The query itself succeeds; that the printer is out of reach is told inside the reply, by the
    // '1' at the start of impressora and by the error code.
    EXPECT_EQ(e.retorno, 0);
    EXPECT_EQ(e.impressora[0], '1');
    EXPECT_NE(e.codigo, "0000");
    EXPECT_TRUE(sim.estado()["documento"].isNull());

    // An injected state answers the next query as given; the one after it is the printer's.
    sim.falha(QJsonObject{{"funcao", "EPSON_Obter_Estado_ImpressoraEX"},
                          {"epson_retorno_estado", 5},
                          {"epson_mensagem", "Tampa aberta"}});
    e = estado_epson(epson);
    // The injected result and message replace the printer's own for this query alone, without
    // changing its state, so the opening that follows succeeds.
    EXPECT_EQ(e.retorno, 5);
    EXPECT_EQ(e.mensagem.substr(0, 12), "Tampa aberta");
    EXPECT_EQ(ECF_SIM(epson, EPSON_Fiscal_Abrir_Cupom, "", "", "", "", 1), 0);
    e = estado_epson(epson);
    EXPECT_EQ(e.retorno, 0);
    EXPECT_EQ(e.fiscal.substr(12, 4), "0001");
    // After a command that went well the message is nothing but blanks, which clears the injected
    // text.
    EXPECT_EQ(e.mensagem, std::string(100, ' '));
}

// A linked voucher stands on a payment of the last coupon: its form (the name may come cut
// shorter), at most its amount, that coupon's number when one is given.
TEST_F(SimuladorEcfBematechTest, ALinkedVoucherNeedsAPaymentOfTheLastCoupon) {
    // Builds a coupon of 100.00 paid in two forms, 60.00 by card and 40.00 in cash, so that a
    // voucher can be wrong in its form, its amount or its coupon number separately.
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_AbreCupomMFD, "", "", ""), 1);
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_VendeItemDepartamento, "1", "Item", "1800", "100,000",
                      "1,000", "0,00", "0,00", "01", "UN"),
              1);
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_IniciaFechamentoCupomMFD, "A", "$", "0", "0"), 1);
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_EfetuaFormaPagamentoMFD, "CARTAO DE CREDITO", "6000",
                      "1", ""),
              1);
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_EfetuaFormaPagamentoMFD, "Dinheiro", "4000", "1", ""),
              1);
    ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_TerminaFechamentoCupom, ""), 1);

    struct Caso {
        const char* forma;
        const char* valor;
        const char* coo;
        bool aceito;
    };
    // Refused: a form not used in the payment, 60.01 against the 60.00 paid, and a coupon number
    // that is not the last one. Accepted: the card's name cut by two letters, and the cash form in
    // lower case with no number given.
    static const Caso kVinculados[] = {
        {"CHEQUE", "1000", "000001", false},
        {"CARTAO DE CREDITO", "6001", "000001", false},
        {"CARTAO DE CREDITO", "6000", "000002", false},
        {"CARTAO DE CREDI", "6000", "000001", true},
        {"dinheiro", "4000", "", true},
    };
    int aceitos = 0;
    for (const Caso& c : kVinculados) {
        SCOPED_TRACE(std::string(c.forma) + " " + c.valor + " " + c.coo);
        // The call answers 1 in all five cases, so acceptance has to be read from st2 right after
        // it.
        ASSERT_EQ(ECF_SIM(bematech_, Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD, c.forma,
                          c.valor, c.coo, nullptr, nullptr, nullptr),
                  1);
        EXPECT_EQ(status_bematech(bematech_).st2 == 0, c.aceito);
        // An accepted voucher is an open document and must be closed before the next case; a
        // refused one opened nothing.
        if (c.aceito) {
            ++aceitos;
            EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF, "Via\r"),
                      1);
            EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_FechaComprovanteNaoFiscalVinculado), 1);
            EXPECT_EQ(status_bematech(bematech_).st2, 0);
        }
    }
    const QJsonObject e = sim_->estado();
    EXPECT_EQ(e["cdc"].toInt(), aceitos);
    EXPECT_EQ(e["gnf"].toInt(), aceitos);
    // The coupon has number 1 and the two accepted vouchers take 2 and 3; the refused ones take
    // none.
    EXPECT_EQ(e["coo"].toInt(), 1 + aceitos);
    // Vouchers do not stand between the coupon and its cancellation.
    EXPECT_EQ(ECF_SIM(bematech_, Bematech_FI_CancelaCupomMFD, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(status_bematech(bematech_).st2, 0);
}

// Texts travel as WIN1252 bytes both ways; the journal keeps them as UTF-8.
TEST(SimuladorEcfTextosTest, TextsCrossInWin1252AndAreJournalledInUtf8) {
    QTemporaryDir dir;
    SimuladorEcf bematech_sim(dir.path() + "/bematech", "BEMATECH", "MP-4200 TH FI");
    BibliotecaFornecedor bematech;
    ASSERT_TRUE(bematech.carrega(SimuladorEcf::biblioteca("BEMAFI32")));
    // "Nº Cupom: Açaí €5" in WIN1252.
    const char* texto = "N\xBA Cupom: A\xE7\x61\xED \x80\x35";
    ASSERT_EQ(ECF_SIM(bematech, Bematech_FI_RelatorioGerencial, texto), 1);
    const QJsonObject linha = bematech_sim.diario().last();
    EXPECT_EQ(linha["args"].toArray()[0].toString(), QString::fromUtf8("Nº Cupom: Açaí €5"));
    // The report's text is kept in two places, the journal and the document's lines, and both must
    // hold the decoded characters.
    EXPECT_EQ(bematech_sim.estado()["documento"].toObject()["linhas"].toArray()[0].toString(),
              QString::fromUtf8("Nº Cupom: Açaí €5"));

    // Created after the Bematech readings are finished, because from here on the library calls go
    // to this folder.
    SimuladorEcf epson_sim(dir.path() + "/epson", "EPSON", "TM-T900F");
    BibliotecaFornecedor epson;
    ASSERT_TRUE(epson.carrega(SimuladorEcf::biblioteca("InterfaceEpson")));
    ASSERT_EQ(ECF_SIM(epson, EPSON_Fiscal_Abrir_Cupom, "", "", "", "", 1), 0);
    // The rate of 33.00 is not among those programmed, so the item is refused and the printer has
    // a message with accents to give.
    EXPECT_NE(ECF_SIM(epson, EPSON_Fiscal_Vender_Item, "1", "Item", "1000", 3, "UN", "1000", 3,
                      "3300", 2),
              0);
    // The printer's message comes back in WIN1252, blank-filled to its buffer.
    EXPECT_EQ(estado_epson(epson).mensagem.substr(0, 23), "Al\xEDquota n\xE3o programada");
    // The last journal line is the state query made just above, and its fourth reply is the
    // message; the padding blanks are trimmed before comparing.
    EXPECT_EQ(epson_sim.diario().last()["respostas"].toArray()[3].toString().trimmed(),
              QString::fromUtf8("Alíquota não programada"));
}

#undef ECF_SIM

}  // namespace zx::test::simulador_ecf
