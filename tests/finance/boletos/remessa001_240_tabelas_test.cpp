// Bank 001's CNAB 240 remittance: every code table the records carry (commands, document
// kinds, issue, registration kinds, carteira, acceptance, write-off, IOF and rebate), read from
// the written file by position.

#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/gbCobranca.h"
#include "finance/boletos/remessa240_teste.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace zx {
namespace {

// Fills a title with the baseline that the tests here start from. Each case then changes one or a
// few inputs, so a value altered here moves the expected text in cases that never mention it: the
// agency, the own number, the due date and the payer's document all appear in literals further
// down.
void t240_preenche(TgbTitulo& t, const QString& layout) {
    t.TipoLayout = layout;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("00123456700190017019");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
    // Agency 1234 and its digit 5 come out together as "012345" in positions 101-106 of the third
    // line in variant G: the agency padded to five digits, then the digit.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("Maria Souza");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua A");
    t.Sacado.Endereco.Numero = QStringLiteral("1");
    t.Sacado.Endereco.Cidade = QStringLiteral("Blumenau");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Convenio = QStringLiteral("123456");
    // This is the convênio 123456 followed by 00123. Variant G is expected to write it as it
    // stands, padded with blanks to 20 positions, and the refusal message quotes it in full, so
    // changing it means changing both expectations.
    t.NossoNumero = QStringLiteral("12345600123");
    t.NumeroDocumento = QStringLiteral("NF 7");
    t.Carteira = QStringLiteral("17");
    // Kept apart from Carteira because the two drive different output: position 58 follows this
    // code in variant B, while the carteira number 11 decides the issue code and the zeroed own
    // number.
    t.CarteiraCodigo = QStringLiteral("7");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = data_hora(QDate(2025, 3, 1));
    // The write-off and protest cases count their days from this date, as DataVencimento + 5 or +
    // 6, so they need it set before their change runs.
    t.DataVencimento = data_hora(QDate(2025, 3, 10));
    t.ValorDocumento = 100 * kUmReal;
}

// The file of one title after the change, as its lines (each checked for 240 and CR LF).
std::vector<QByteArray> t240_arquivo(const QString& layout,
                                     const std::function<void(TgbTitulo&)>& ajuste) {
    return test::remessa240_linhas(QStringLiteral("t.rem"), 5, QDateTime(QDate(2025, 3, 2), QTime(8, 0, 0)),
                                   [&](TgbCobranca& cobranca) {
                                       TgbTitulo t;
                                       t240_preenche(t, layout);
                                       // Runs after the defaults, so that a case can override or
                                       // clear any of them, and before the title joins the
                                       // collection, so that the file is written from the changed
                                       // title.
                                       ajuste(t);
                                       cobranca.Titulos.AdicionaCopia(t);
                                   });
}

const QString kB = QStringLiteral("BANCO DO BRASIL");
const QString kG = QStringLiteral("CONVENIO 17");

// Writes one file per command and variant and looks for the code at positions 16-17 of every title
// segment. Lines and positions count from 1, and both ends of a range are included.
TEST(Remessa001Cnab240, CommandCodeInEverySegmentOfTheTitle) {
    const struct {
        TTipoOcorrencia ocorrencia;
        const char* codigo;
    } casos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "31"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto b = t240_arquivo(kB, [&](TgbTitulo& t) { t.TipoOcorrencia = c.ocorrencia; });
        // The line count is asserted before any line is read, since a missing or extra segment
        // would shift the numbers below. A failure here leaves the whole test, so the remaining
        // commands are not tried.
        ASSERT_EQ(b.size(), 7u);
        for (int linha : {3, 4, 5})
            EXPECT_EQ(test::remessa240_campo(b, linha, 16, 17), c.codigo) << "line " << linha;
        const auto g = t240_arquivo(kG, [&](TgbTitulo& t) { t.TipoOcorrencia = c.ocorrencia; });
        ASSERT_EQ(g.size(), 6u);
        for (int linha : {3, 4})
            EXPECT_EQ(test::remessa240_campo(g, linha, 16, 17), c.codigo) << "line " << linha;
    }
    // What the table lacks is refused, in both variants.
    for (const TTipoOcorrencia o :
         {toRemessaDebitarEmConta, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias}) {
        for (const QString& layout : {kB, kG}) {
            // A new directory on each pass means that a file found at the end can only have come
            // from this pass; it is removed when the pass ends.
            QTemporaryDir pasta;
            TgbCobranca cobranca;
            cobranca.NomeArquivo = pasta.filePath(QStringLiteral("r.rem"));
            cobranca.LayoutArquivo = laCNAB240;
            TgbTitulo t;
            t240_preenche(t, layout);
            t.TipoOcorrencia = o;
            cobranca.Titulos.AdicionaCopia(t);
            try {
                // Called directly, not through t240_arquivo, because this case needs the exception
                // and the path. The line after it is reached only if the command was accepted.
                cobranca.GeraArquivoRemessa();
                ADD_FAILURE() << "command " << o << " written";
            } catch (const ErroBoleto& e) {
                // The whole message is compared, own number included, so that the user can tell
                // which title stopped the file.
                EXPECT_EQ(
                    e.mensagem(),
                    QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345600123"));
            }
            // Checked after the exception has been handled: a refused title must leave no file
            // behind, not even a partial one.
            EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
        }
    }
}

TEST(Remessa001Cnab240, DocumentKindTable) {
    // The kinds without a code of their own here, such as rent and contract, share 99 with
    // edOutros. The table is checked in variant B only, at positions 107-108 of the title's first
    // segment.
    const struct {
        TEspecieDocumento especie;
        const char* codigo;
    } casos[] = {
        {edCheque, "01"},
        {edDuplicataMercantil, "02"},
        {edDuplicataMercantialIndicacao, "03"},
        {edDuplicataServico, "04"},
        {edDuplicataServicoIndicacao, "05"},
        {edDuplicataRural, "06"},
        {edLetraCambio, "07"},
        {edNotaCreditoComercial, "08"},
        {edNotaCreditoExportacao, "09"},
        {edNotaCreditoIndustrial, "10"},
        {edNotaCreditoRural, "11"},
        {edNotaPromissoria, "12"},
        {edNotaPromissoriaRural, "13"},
        {edTriplicataMercantil, "14"},
        {edTriplicataServico, "15"},
        {edNotaSeguro, "16"},
        {edRecibo, "17"},
        {edFatura, "18"},
        {edNotaDebito, "19"},
        {edApoliceSeguro, "20"},
        {edMensalidadeEscolar, "21"},
        {edParcelaConsorcio, "22"},
        {edAluguel, "99"},
        {edContrato, "99"},
        {edOutros, "99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto l = t240_arquivo(kB, [&](TgbTitulo& t) { t.EspecieDocumento = c.especie; });
        EXPECT_EQ(test::remessa240_campo(l, 3, 107, 108), c.codigo);
    }
}

// Field by field, the cases that change one input; every case names the lines and positions.
struct T240Caso {
    // Serves only as the trace label that names the case when an expectation fails.
    const char* caso;
    QString layout;
    std::function<void(TgbTitulo&)> ajuste;
    // Each entry is line, first position, last position and expected text, with both ends
    // included: {3, 61, 62, "11"} is two characters of the third line. The text must fill the
    // range exactly, blanks and leading zeros included, as in the 20 characters for positions
    // 38-57.
    std::vector<std::tuple<int, int, int, std::string>> campos;
};

TEST(Remessa001Cnab240, FieldsThatFollowOneInput) {
    // Neighbouring fields are often read as one string. In "3001005", positions 221-223 hold "300"
    // for no protest and 224-227 hold "1005" for a write-off after 5 days; with the write-off on
    // the due date, the days are "000" in B and blank in G. For protest, "106" is code 1 with 06
    // days and "205" is code 2 with 05.
    const std::vector<T240Caso> casos = {
        {"bank issues",
         kB,
         [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoEmite; },
         {{3, 61, 62, "11"}}},
        {"bank reissues",
         kB,
         [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoReemite; },
         {{3, 61, 62, "41"}}},
        {"bank does not reissue",
         kG,
         [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; },
         {{3, 61, 62, "52"}}},
        {"carteira 11 forces 11 only in variant B",
         kG,
         [](TgbTitulo& t) {
             t.Carteira = QStringLiteral("11");
             // Reissue normally gives 41, so the "41" that ends "11141" shows that carteira 11
             // leaves the issue code alone in this variant.
             t.EmissaoBoleto = ebBancoReemite;
         },
         // variant G: the own number as stored, its agency and digit, its issue code
         {{3, 38, 57, "12345600123         "}, {3, 58, 62, "11141"}, {3, 101, 106, "012345"}}},
        {"carteira 11 in variant B",
         kB,
         [](TgbTitulo& t) {
             t.Carteira = QStringLiteral("11");
             // The same input as the case before, but here the expected 11 differs from the 41 of
             // a reissue, which proves that the carteira overrides it. The own number goes out as
             // 20 zeros.
             t.EmissaoBoleto = ebBancoReemite;
         },
         {{3, 61, 62, "11"}, {3, 38, 57, "00000000000000000000"}}},
        {"payee a person; payer of another kind",
         kB,
         [](TgbTitulo& t) {
             t.Cedente.TipoInscricao = tiPessoaFisica;
             t.Cedente.NumeroCPFCGC = QStringLiteral("12345678909");
             // The same kind is coded differently by role: 9 for the payer here, 3 for the payee
             // in the next case.
             t.Sacado.TipoInscricao = tiOutro;
         },
         {{1, 18, 32, "100012345678909"}, {2, 18, 33, "1000012345678909"}, {4, 18, 18, "9"}}},
        {"payee of another kind",
         kG,
         [](TgbTitulo& t) {
             t.Cedente.TipoInscricao = tiOutro;
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("12345678000195");
         },
         {{1, 18, 18, "3"}, {2, 18, 18, "3"}, {4, 18, 33, "2012345678000195"}}},
        {"carteira code of two characters keeps its last",
         kB,
         [](TgbTitulo& t) { t.CarteiraCodigo = QStringLiteral("17"); },
         {{3, 58, 58, "7"}}},
        {"no carteira code leaves a blank",
         kB,
         [](TgbTitulo& t) { t.CarteiraCodigo.clear(); },
         {{3, 58, 60, " 11"}}},
        {"variant G always carteira kind 1",
         kG,
         [](TgbTitulo& t) { t.CarteiraCodigo = QStringLiteral("5"); },
         {{3, 58, 58, "1"}}},
        {"acceptance yes",
         kB,
         [](TgbTitulo& t) { t.AceiteDocumento = adSim; },
         {{3, 109, 109, "A"}}},
        {"IOF and rebate in cents",
         kG,
         [](TgbTitulo& t) {
             // Multiplying before dividing keeps the cents, since 123 / 100 alone would truncate
             // to 1. The result, 1.23, is expected as 123 in 15 digits, followed by the rebate of
             // 10.50 as 1050 in another 15.
             t.ValorIOF = 123 * kUmReal / 100;
             t.ValorAbatimento = 1050 * kUmReal / 100;
         },
         {{3, 166, 195, "000000000000123000000000001050"}}},
        {"discount without a date",
         kB,
         [](TgbTitulo& t) { t.ValorDesconto = 2 * kUmReal; },
         {{3, 142, 165, "100000000000000000000200"}}},
        {"write-off in variant G: days in three digits",
         kG,
         [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento + 5; },
         {{3, 221, 227, "3001005"}}},
        {"write-off on the due date is none (variant B)",
         kB,
         [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento; },
         {{3, 224, 227, "2000"}}},
        {"write-off on the due date is none (variant G)",
         kG,
         [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento; },
         {{3, 224, 227, "2   "}}},
        {"protest 6 days is code 1",
         kG,
         [](TgbTitulo& t) { t.DataProtesto = t.DataVencimento + 6; },
         {{3, 221, 223, "106"}}},
        {"protest 5 days is code 2",
         kG,
         [](TgbTitulo& t) { t.DataProtesto = t.DataVencimento + 5; },
         {{3, 221, 223, "205"}}},
        {"no fine: segment R code 0 and zeros",
         kB,
         [](TgbTitulo&) {},
         {{5, 18, 89, std::string(72, '0')}}},
    };
    for (const T240Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto l = t240_arquivo(c.layout, c.ajuste);
        ASSERT_EQ(l.size(), c.layout == kB ? 7u : 6u);
        for (const auto& [linha, de, ate, esperado] : c.campos)
            EXPECT_EQ(test::remessa240_campo(l, linha, de, ate), esperado)
                << "line " << linha << " positions " << de << "-" << ate;
    }
}

}  // namespace
}  // namespace zx
