// Bank 104's files: the CNAB 240 remittance in both registrations (SIGCB and SICOB) and the CNAB
// 400 remittance read back from the file on disk, and the return readers of both layouts fed with
// the hand-made bank files of tests/fixtures/cnab/retorno104.

#include "finance/boletos/banks/gbCob104.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace zx {
namespace {

// Takes day, month, year, the order in which the bank's files write a date; QDate wants them
// reversed.
TDataHora c104_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Base title for this file's remittances. TipoLayout stays unset, which the bank treats as SIGCB,
// so SICOB tests have to name it. Wallet 12 with number 123 makes 9000000123 and digit 1, seen
// below as 90000001231.
void c104_titulo(TgbTitulo& t) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    // Payee digit 3 and account digit 0 are different on purpose, so a field shows which of the
    // two went in.
    t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Comércio Zentorix Ltda");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Carteira = QStringLiteral("12");
    t.NossoNumero = QStringLiteral("123");
    t.SeuNumero = QStringLiteral("NF1001");
    t.DataDocumento = c104_dia(1, 3, 2025);
    t.DataVencimento = c104_dia(10, 3, 2025);
    t.ValorDocumento = 150 * kUmReal;
}

// One remittance written to disk through the collection, and read back as the bank gets it.
struct C104Remessa {
    // Declared first, so it is destroyed last: the folder and the file in it outlive the
    // collection and go away with the struct.
    QTemporaryDir pasta;
    TgbCobranca cobranca;
    QString erro;
    bool gravou = false;

    // Does the whole job on construction: fills the collection, generates the file and keeps the
    // outcome in gravou and erro. The titles are identical apart from what ajuste does with the
    // index it gets, counted from 0.
    C104Remessa(TLayoutArquivo layout, int titulos,
                const std::function<void(TgbTitulo&, int)>& ajuste = {}) {
        cobranca.NomeArquivo = pasta.filePath(QStringLiteral("cb104.rem"));
        cobranca.LayoutArquivo = layout;
        cobranca.NumeroArquivo = 7;
        // The time is part of the CNAB 240 header: 08:30:15 on 1 March 2025 is expected at 144-157
        // as 01032025083015.
        cobranca.DataArquivo = data_hora(QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15)));
        cobranca.TipoMovimento = tmRemessa;
        for (int i = 0; i < titulos; ++i) {
            TgbTitulo t;
            c104_titulo(t);
            // Calling an empty std::function throws, so the default argument has to be skipped.
            if (ajuste)
                ajuste(t, i);
            // Added after the adjustment, since the change is made on the local title.
            cobranca.Titulos.AdicionaCopia(t);
        }
        try {
            gravou = cobranca.GeraArquivoRemessa();
        } catch (const ErroBoleto& e) {
            // Kept instead of rethrown so that one struct serves both accepted and refused
            // remittances; gravou stays false. Tests print erro when a file they expect was not
            // written.
            erro = e.mensagem();
        }
    }
    QStringList linhas() const {
        // A file that was not written gives an empty list, which the callers' count of lines then
        // reports.
        return QFile::exists(cobranca.NomeArquivo) ? linhas_arquivo_banco(cobranca.NomeArquivo)
                                                   : QStringList();
    }
};

// Positions are 1-based and inclusive, as in the bank's layout: 164 to 166 is mid(163, 3).
QString c104_pos(const QString& linha, int inicio, int fim) {
    return linha.mid(inicio - 1, fim - inicio + 1);
}

TEST(Banco104Remessa240, SigcbUmTitulo) {
    C104Remessa r(laCNAB240, 1);
    ASSERT_TRUE(r.gravou) << r.erro.toStdString();
    const QStringList l = r.linhas();
    // File header, lot header, segments P, Q and R of the one title, lot trailer, file trailer.
    // The indexes below follow that order.
    ASSERT_EQ(l.size(), 7);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    EXPECT_EQ(c104_pos(l[0], 164, 166), QStringLiteral("050"));
    EXPECT_EQ(c104_pos(l[0], 192, 211), QStringLiteral("REMESSA-PRODUCAO    "));
    // Agency 01234 and its digit 5, payee code 098765 in six digits, then zeros. The SICOB header
    // lays out the payee differently.
    EXPECT_EQ(c104_pos(l[0], 53, 72), QStringLiteral("01234509876500000000"));
    EXPECT_EQ(c104_pos(l[0], 103, 132), QStringLiteral("CAIXA ECONOMICA FEDERAL       "));
    EXPECT_EQ(c104_pos(l[0], 144, 157), QStringLiteral("01032025083015"));
    EXPECT_EQ(c104_pos(l[1], 14, 16), QStringLiteral("030"));
    // Remittance number 7 in eight digits, then the file date.
    EXPECT_EQ(c104_pos(l[1], 184, 199), QStringLiteral("0000000701032025"));
    const QString& p = l[2];
    EXPECT_EQ(c104_pos(p, 9, 14), QStringLiteral("00001P"));
    EXPECT_EQ(c104_pos(p, 16, 17), QStringLiteral("01"));
    // Modality 14 stands here although the title's wallet is 12, and the own number after it comes
    // without a wallet prefix. Positions 63-73 of the same segment still hold the prefixed form
    // with its digit.
    EXPECT_EQ(c104_pos(p, 41, 42), QStringLiteral("14"));
    EXPECT_EQ(c104_pos(p, 43, 57), QStringLiteral("000000000000123"));
    EXPECT_EQ(c104_pos(p, 58, 62), QStringLiteral("11220"));
    EXPECT_EQ(c104_pos(p, 63, 73), QStringLiteral("90000001231"));
    // Fifteen digits in cents: 150.00 is 15000.
    EXPECT_EQ(c104_pos(p, 86, 100), QStringLiteral("000000000015000"));
    // No write-off date on the title gives 2 and three zeros; with a date the field becomes 1 and
    // the number of days, as the table further down shows.
    EXPECT_EQ(c104_pos(p, 224, 227), QStringLiteral("2000"));
    EXPECT_EQ(c104_pos(l[3], 9, 14), QStringLiteral("00002Q"));
    EXPECT_EQ(c104_pos(l[4], 9, 14), QStringLiteral("00003R"));
    // Records of the lot, counting its own header and trailer: 1 + 3 + 1 = 5.
    EXPECT_EQ(c104_pos(l[5], 18, 23), QStringLiteral("000005"));
    // Two counts of six digits: one lot, seven records in the file.
    EXPECT_EQ(c104_pos(l[6], 18, 29), QStringLiteral("000001000007"));
}

// What the payer's bars of a SIGCB account's boleto carry is what the SIGCB remittance registers,
// whatever wallet the account stores (the printing window copies the layout "SIGCB" onto each
// title): the bars read by the bank's free field (payee code, digit, own number in three groups
// with the modality digits "1" and "4" between them), the typed line taken by the npm validators,
// the own-number box, and each segment P by the field layout of @banco-br/cnab_yaml (modality at
// 41-42, own number at 43-57), the outside reader of Caixa's published layout.
TEST(Banco104Remessa240, SigcbRegistraONossoNumeroDasBarras) {
    // Own numbers of 3, 8 and 15 digits, so the groups of the free field are tried mostly empty,
    // partly filled and full.
    const struct {
        const char* carteira;
        const char* nosso;
    } casos[] = {{"14", "123"}, {"12", "10000001"}, {"11", "987654321098765"}};
    // Shared by the remittance and by the titles built for the bars, so both sides start from the
    // same data.
    const auto ajusta = [&casos](TgbTitulo& t, int i) {
        t.TipoLayout = QStringLiteral("SIGCB");
        t.Carteira = QString::fromLatin1(casos[i].carteira);
        t.NossoNumero = QString::fromLatin1(casos[i].nosso);
    };
    C104Remessa r(laCNAB240, 3, ajusta);
    ASSERT_TRUE(r.gravou) << r.erro.toStdString();
    QStringList das_barras;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].carteira);
        TgbTitulo t;
        c104_titulo(t);
        ajusta(t, i);
        const auto barras = t.CodigoBarras();
        const QString b = barras->Codigo;
        ASSERT_EQ(b.size(), 44);
        // The bars and the typed line go to an outside program; exit code 0 means that it accepted
        // both.
        const test::SaidaPrograma npm = test::valida_boleto_npm(b, barras->LinhaDigitavel());
        EXPECT_EQ(npm.codigo, 0) << npm.erros.toStdString() << npm.saida.toStdString();
        // Puts the own number back in order. From index 26 the bars hold three digits, the 1,
        // three digits, the 4 and nine digits. For 987654321098765 that is 987, 1, 654, 4,
        // 321098765, read back as 14 followed by the fifteen digits.
        const QString do_titulo =
            b.mid(29, 1) + b.mid(33, 1) + b.mid(26, 3) + b.mid(30, 3) + b.mid(34, 9);
        das_barras << do_titulo;
        auto banco = cria_classe_banco(QStringLiteral("TgbBanco104"));
        QString agencia, nosso, carteira, especie;
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The box shows those 17 digits with a modulo 11 digit over all of them, prefix 14
        // included.
        EXPECT_EQ(nosso, do_titulo + QLatin1Char('-') + Modulo11(do_titulo, 9));
        EXPECT_EQ(agencia, QStringLiteral("1234/098765-3"));
        // RG for each of the three wallets: under SIGCB the stored wallet does not show in the
        // box.
        EXPECT_EQ(carteira, QStringLiteral("RG"));
    }
    // Ties the rearranged digits to a literal, so the later comparison does not rest on the bars
    // and the file merely agreeing with each other.
    EXPECT_EQ(das_barras.last(), QStringLiteral("14987654321098765"));

    const test::SaidaPrograma yaml =
        test::roda_programa(QStringLiteral("node"), "tests/support/cnab/confere_cnab_yaml.js",
                            {QStringLiteral("240"), QStringLiteral("104/sigcb"), r.cobranca.NomeArquivo});
    ASSERT_EQ(yaml.codigo, 0) << yaml.erros.toStdString() << yaml.saida.toStdString();
    QStringList da_remessa;
    // The program prints JSON whose lidos array holds one object per record, with the record's
    // name and its fields. Headers, trailers and the other segments are passed over.
    for (const QJsonValue v : QJsonDocument::fromJson(yaml.saida).object().value(u"lidos").toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value(u"registro").toString() != QLatin1String("detalhe_segmento_p"))
            continue;
        const QJsonObject c = o.value(u"campos").toObject();
        // Both fields must be JSON strings: toString gives an empty string for a number, and a
        // number would have lost the leading zeros of 000000000000123 as well.
        da_remessa << c.value(u"modalidade_carteira").toString() + c.value(u"nosso_numero").toString();
    }
    // Compares count and order too: one segment P per title, in the order in which the titles were
    // added.
    EXPECT_EQ(da_remessa, das_barras);

    // An own number past the 15 digits the bank registers is refused, never cut.
    C104Remessa longo(laCNAB240, 2, [](TgbTitulo& t, int i) {
        if (i == 1)
            t.NossoNumero = QStringLiteral("1987654321098765");
    });
    EXPECT_FALSE(longo.gravou);
    EXPECT_TRUE(longo.erro.startsWith(QStringLiteral("Nosso número '1987654321098765' não cabe nos 15 dígitos")))
        << longo.erro.toStdString();
    EXPECT_FALSE(QFile::exists(longo.cobranca.NomeArquivo));
}

// Two titles under SICOB, one of wallet 11 and one of wallet 09, because segment P is filled
// differently for each. The records are two headers, three segments per title and two trailers, so
// the second title's P is at index 5.
TEST(Banco104Remessa240, SicobCabecalhosEDigitos) {
    C104Remessa r(laCNAB240, 2, [](TgbTitulo& t, int i) {
        t.TipoLayout = QStringLiteral("SICOB");
        if (i == 0) {
            t.Carteira = QStringLiteral("11");
        } else {
            t.Carteira = QStringLiteral("09");
            t.SeuNumero = QStringLiteral("doc 2");
        }
    });
    ASSERT_TRUE(r.gravou) << r.erro.toStdString();
    const QStringList l = r.linhas();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(c104_pos(l[0], 164, 166), QStringLiteral("030"));
    // Agency 1234, the group 870, payee code in eight digits 00098765, its digit 3, then blanks.
    EXPECT_EQ(c104_pos(l[0], 33, 52), QStringLiteral("1234870000987653    "));
    EXPECT_EQ(c104_pos(l[0], 71, 72), QStringLiteral("40"));
    EXPECT_EQ(c104_pos(l[1], 14, 16), QStringLiteral("020"));
    EXPECT_EQ(c104_pos(l[1], 34, 53), QStringLiteral("1234870000987653    "));
    EXPECT_EQ(c104_pos(l[1], 72, 73), QStringLiteral("40"));
    // The 4 after the code is calculated, not the title's digit 3: 98765 with weights 2 to 6 from
    // the right gives 150, remainder 7, and 11 - 7 = 4.
    EXPECT_EQ(c104_pos(l[2], 24, 37), QStringLiteral("00000009876540"));
    // The own number 8200000123 stands twice in this segment with different last digits: 8 here
    // and 0 at 63-73. The two positions cannot be filled from one value.
    EXPECT_EQ(c104_pos(l[2], 47, 57), QStringLiteral("82000001238"));
    EXPECT_EQ(c104_pos(l[2], 61, 62), QStringLiteral("22"));
    EXPECT_EQ(c104_pos(l[2], 63, 73), QStringLiteral("82000001230"));
    EXPECT_EQ(c104_pos(l[2], 196, 220), QStringLiteral("82000001230              "));
    // Wallet 09 puts the title's SeuNumero here, in capitals, where wallet 11 has its own number
    // and digit.
    EXPECT_EQ(c104_pos(l[5], 63, 73), QStringLiteral("DOC 2      "));
    EXPECT_EQ(c104_pos(l[5], 106, 106), QStringLiteral(" "));
    // Two titles of three segments plus the lot's header and trailer make 8; the file's own header
    // and trailer bring the count below to 10.
    EXPECT_EQ(c104_pos(l[8], 18, 23), QStringLiteral("000008"));
    EXPECT_EQ(c104_pos(l[8], 93, 115), QString(23, QLatin1Char('0')));
    EXPECT_EQ(c104_pos(l[9], 24, 29), QStringLiteral("000010"));
}

// Each case changes the one title of a SIGCB file and names what one record must then hold.
struct C104Campo {
    const char* nome;
    std::function<void(TgbTitulo&)> ajuste;
    // linha is the record's index from 0: 0 file header, 2 segment P, 3 segment Q, 4 segment R.
    // inicio and fim count from 1.
    int linha, inicio, fim;
    const char* esperado;
};

// One change per case on an otherwise accepted SIGCB title. The table pins the defaults too: with
// no interest or discount date the document's date is used, unless there is interest, where the
// date stays zero. A protest on the due date is accepted here with 00 days.
TEST(Banco104Remessa240, CamposPorDadoDoTitulo) {
    // Days are differences from the due date, 10 March: a protest on the 15th gives 1 and 05, a
    // write-off on 9 April gives 1 and 030. Lower-case sicob is not taken as SICOB, so the header
    // keeps version 050. Seven digits of CEP gain a zero on the right.
    const C104Campo casos[] = {
        {"tipo de layout em minúsculas fica SIGCB",
         [](TgbTitulo& t) { t.TipoLayout = QStringLiteral("sicob"); }, 0, 164, 166, "050"},
        {"protesto 5 dias após o vencimento",
         [](TgbTitulo& t) { t.DataProtesto = c104_dia(15, 3, 2025); }, 2, 221, 223, "105"},
        {"protesto no vencimento", [](TgbTitulo& t) { t.DataProtesto = c104_dia(10, 3, 2025); }, 2,
         221, 223, "100"},
        {"baixa 30 dias após o vencimento",
         [](TgbTitulo& t) { t.DataBaixa = c104_dia(9, 4, 2025); }, 2, 224, 227, "1030"},
        {"juros sem data", [](TgbTitulo& t) { t.ValorMoraJuros = 15000; }, 2, 118, 141,
         "100000000000000000000150"},
        {"sem juros leva a data do documento", [](TgbTitulo&) {}, 2, 118, 141,
         "001032025000000000000000"},
        {"desconto sem data leva a data do documento",
         [](TgbTitulo& t) { t.ValorDesconto = 5 * kUmReal; }, 2, 142, 165,
         "101032025000000000000500"},
        {"multa de 2,50 no fim do ano",
         [](TgbTitulo& t) {
             // The fine starts on the day after the due date, and 31 December must roll into the
             // next year: 01012025.
             t.DataVencimento = c104_dia(31, 12, 2024);
             // 25000 units are 2.50, written as 250 cents. A fine of 12345 units, 1.2345, must go
             // out as 123.
             t.ValorMulta = 25000;
         },
         4, 66, 89, "201012025000000000000250"},
        {"multa com mais de duas casas vai em centavos inteiros",
         [](TgbTitulo& t) { t.ValorMulta = 12345; }, 4, 75, 89, "000000000000123"},
        {"sem multa", [](TgbTitulo&) {}, 4, 66, 89, "000000000000000000000000"},
        {"warrant", [](TgbTitulo& t) { t.EspecieDocumento = edWarrant; }, 2, 107, 108, "99"},
        {"outros", [](TgbTitulo& t) { t.EspecieDocumento = edOutros; }, 2, 107, 108, "99"},
        {"recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 2, 107, 108, "17"},
        {"aceite", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 2, 109, 109, "A"},
        {"banco emite", [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 2, 61, 62, "10"},
        {"banco reemite", [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 2, 61, 62, "40"},
        {"CEP de sete dígitos",
         [](TgbTitulo& t) { t.Sacado.Endereco.CEP = QStringLiteral("1234567"); }, 3, 129, 136,
         "12345670"},
        {"sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 3, 18, 18, "9"},
        {"cedente outro", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 0, 18, 18, "3"},
        {"baixa", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 4, 16, 17, "02"},
        {"dispensar juros", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 3, 16,
         17, "31"},
    };
    for (const C104Campo& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The case needs no index, so the wrapper drops it; there is a single title.
        C104Remessa r(laCNAB240, 1, [&](TgbTitulo& t, int) { caso.ajuste(t); });
        ASSERT_TRUE(r.gravou) << r.erro.toStdString();
        const QStringList l = r.linhas();
        // The case indexes into this list, so the count is asserted first.
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(c104_pos(l[caso.linha], caso.inicio, caso.fim), QLatin1String(caso.esperado));
    }
}

// Each refusal leaves no file behind.
struct C104Recusa {
    const char* nome;
    TLayoutArquivo layout;
    // Gets the title's index. Cases that test for 1 leave the first title in order, which proves
    // that titles already accepted are not left behind in a file.
    std::function<void(TgbTitulo&, int)> ajuste;
    const char* mensagem;
};

TEST(Banco104Remessa, RecusasSemArquivo) {
    const C104Recusa casos[] = {
        {"título de outro banco depois do primeiro", laCNAB240,
         [](TgbTitulo& t, int i) {
             if (i == 1) {
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
                 // A number of its own, so the message shows which title was refused.
                 t.NossoNumero = QStringLiteral("77");
             }
         },
         "O título (Nosso Número: 77) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"débito em conta", laCNAB240,
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"alterar número de controle", laCNAB240,
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"protesto 120 dias após o vencimento", laCNAB240,
         [](TgbTitulo& t, int i) {
             // 8 July is 120 days after 10 March, beyond the 99 that fit the two digits of the
             // field.
             if (i == 1)
                 t.DataProtesto = c104_dia(8, 7, 2025);
         },
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 123"},
        {"dígito do cedente com dois caracteres no SICOB", laCNAB240,
         [](TgbTitulo& t, int) {
             // The digit goes into SICOB's headers as a single position, so two characters would
             // push what follows out of place and none would leave a gap.
             t.TipoLayout = QStringLiteral("SICOB");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("12");
         },
         "O dígito do código do cedente deve ter um caractere (informado: \"12\")"},
        {"dígito do cedente vazio no SICOB", laCNAB240,
         [](TgbTitulo& t, int) {
             t.TipoLayout = QStringLiteral("SICOB");
             t.Cedente.DigitoCodigoCedente.clear();
         },
         "O dígito do código do cedente deve ter um caractere (informado: \"\")"},
        {"baixa em CNAB 400", laCNAB400,
         [](TgbTitulo& t, int i) {
             // Write-off is refused in CNAB 400 but accepted in CNAB 240, where the table above
             // expects movement 02 for it.
             if (i == 1)
                 t.TipoOcorrencia = toRemessaBaixar;
         },
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"título de outro banco em CNAB 400", laCNAB400,
         [](TgbTitulo& t, int i) {
             if (i == 1)
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("237"));
         },
         "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
    };
    for (const C104Recusa& caso : casos) {
        SCOPED_TRACE(caso.nome);
        C104Remessa r(caso.layout, 2, caso.ajuste);
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.erro, QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(QFile::exists(r.cobranca.NomeArquivo));
    }
    // The unknown layout is refused with a title that is in order, so the message can still name
    // the bank.
    C104Remessa outro(laOutro, 1);
    EXPECT_FALSE(outro.gravou);
    EXPECT_EQ(outro.erro, QStringLiteral("Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 104 "
                                         "(Caixa Econ. Federal)."));
    EXPECT_FALSE(QFile::exists(outro.cobranca.NomeArquivo));
}

// One title per instruction shape and per inscription type, read back from a file of header, two
// details and trailer.
TEST(Banco104Remessa400, DoisTitulos) {
    C104Remessa r(laCNAB400, 2, [](TgbTitulo& t, int i) {
        if (i == 0) {
            t.Carteira = QStringLiteral("11");
            // Two lines are joined with two blanks between them and padded to the 30 positions of
            // the field.
            t.DefineInstrucoes({QStringLiteral("Não receber após"), QStringLiteral("o dia 10")});
            t.Cedente.TipoInscricao = tiOutro;
        } else {
            // Longer than 30 characters, so the field must end at DIA and the rest must not spill
            // into the wallet at 107.
            t.DefineInstrucoes(
                {QStringLiteral("Cobrar juros de um real ao dia após o vencimento")});
            t.Sacado.TipoInscricao = tiPessoaJuridica;
        }
    });
    ASSERT_TRUE(r.gravou) << r.erro.toStdString();
    const QStringList l = r.linhas();
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Length and sequence number are checked on all four records; the sequence counts header
        // and trailer.
        EXPECT_EQ(l[i].size(), 400);
        EXPECT_EQ(c104_pos(l[i], 395, 400),
                  QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(c104_pos(l[0], 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
    EXPECT_EQ(c104_pos(l[0], 77, 100), QStringLiteral("104C ECON FEDERAL 010325"));
    EXPECT_EQ(c104_pos(l[0], 390, 394), QStringLiteral("00007"));
    EXPECT_EQ(c104_pos(l[1], 2, 3), QStringLiteral("03"));
    // The number goes out without its wallet prefix, but the digit still counts it: 0 comes from
    // 8200000123. The second title, of wallet 12, has the same ten digits and digit 1.
    EXPECT_EQ(c104_pos(l[1], 63, 73), QStringLiteral("00000001230"));
    EXPECT_EQ(c104_pos(l[1], 77, 106), QStringLiteral("NAO RECEBER APOS  O DIA 10    "));
    // Wallet 11, then movement 01.
    EXPECT_EQ(c104_pos(l[1], 107, 110), QStringLiteral("1101"));
    EXPECT_EQ(c104_pos(l[2], 2, 3), QStringLiteral("02"));
    EXPECT_EQ(c104_pos(l[2], 63, 73), QStringLiteral("00000001231"));
    EXPECT_EQ(c104_pos(l[2], 77, 106), QStringLiteral("COBRAR JUROS DE UM REAL AO DIA"));
    // Due date with a two-digit year, then 150.00 as thirteen digits of cents.
    EXPECT_EQ(c104_pos(l[2], 121, 139), QStringLiteral("1003250000000015000"));
    EXPECT_EQ(c104_pos(l[2], 219, 220), QStringLiteral("02"));
    EXPECT_EQ(c104_pos(l[2], 327, 334), QStringLiteral("89140000"));
    EXPECT_EQ(c104_pos(l[3], 1, 394), QStringLiteral("9") + QString(393, QLatin1Char(' ')));
}

// ------------------------------------------------------------------------ return files

// Hand-made files of tests/fixtures/cnab/retorno104 (see gera_retornos.py there).
QStringList c104_fixture(const char* nome) {
    // ZX_SOURCE_DIR must point at the source tree. Unset, it yields an empty string and the path
    // starts at /tests, where the files are not expected.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno104/") +
                                QLatin1String(nome));
}

// The collection is told the bank but not the layout: the reader finds out that the file is CNAB
// 240 and fills in number and date from its header.
TEST(Banco104Retorno240, OcorrenciasMotivosESegmentos) {
    TgbCobranca cobranca;
    ASSERT_TRUE(cobranca.LerRetorno(QStringLiteral("104"), c104_fixture("ocorrencias_240.ret")));
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, c104_dia(12, 3, 2025));
    ASSERT_EQ(cobranca.Titulos.Count(), 6);
    // What differs from title to title. A zero date means that no credit was read, and an empty
    // reason that the bank gave none.
    const struct {
        const char* nosso;
        TTipoOcorrencia tipo;
        const char* motivo;
        TMoeda juros;
        TDataHora credito;
    } esperados[] = {
        {"0000000123", toRetornoRegistroRecusado, "08 - Nosso numero invalido", 0, 0},
        {"0000000124", toRetornoRegistroConfirmado, "", 0, 0},
        {"0000000125", toRetornoLiquidado, "", 15000, c104_dia(12, 3, 2025)},
        // a T without its U after a paid title: none of that title's amounts or dates
        {"0000000126", toRetornoLiquidado, "", 0, 0},
        {"0000000127", toRetornoOutrasOcorrencias, "", 0, 0},
        {"0000000128", toRetornoComandoRecusado, "99 - Outros motivos", 0, 0},
    };
    // Titles must come out in the file's order, since they are matched by index.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(esperados[i].nosso);
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.NossoNumero, QLatin1String(esperados[i].nosso));
        EXPECT_EQ(t.TipoOcorrencia, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(esperados[i].motivo));
        EXPECT_EQ(t.ValorMoraJuros, esperados[i].juros);
        EXPECT_EQ(t.DataCredito, esperados[i].credito);
        EXPECT_EQ(t.ValorDocumento, 150 * kUmReal);
        // 2.35 in ten-thousandths of a real. It is expected on all six titles, so also on the one
        // that has no segment U.
        EXPECT_EQ(t.ValorDespesaCobranca, 23500);
        EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("COMERCIO ZENTORIX"));
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    }
}

// Unusable return files and the message for each. A file of three lines is answered like an empty
// one. A bad number or date is refused with its line, field and text, not read as zero.
TEST(Banco104Retorno, ArquivosRecusados) {
    const struct {
        const char* arquivo;
        const char* mensagem;
    } casos[] = {
        {"vazio.ret", "O retorno está vazio. Não há dados para processar"},
        {"tres_linhas_240.ret", "O retorno está vazio. Não há dados para processar"},
        {"remessa_240.ret",
         "remessa_240.ret não é um arquivo de retorno de cobrança com layout CNAB240"},
        {"outro_banco_240.ret",
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"lote_invalido_240.ret", "Este não é um lote de retorno de cobrança"},
        {"sem_trailer_240.ret", "Linha 6: o retorno termina sem o trailer do arquivo"},
        {"letras_juros_240.ret",
         "Linha 4: o campo Juros/multa/encargos (posições 18 a 32) não é um número: "
         "\"0000000000001X0\""},
        {"data_invalida_240.ret",
         "Linha 4: o campo Data da ocorrência (posições 138 a 145) não é uma data válida: "
         "\"32032025\""},
        {"tamanho_300.ret", "Tamanho de registro inválido: 300"},
        {"detalhe_por_ultimo_400.ret", "Linha 3: o retorno termina sem o trailer do arquivo"},
        {"numero_letras_400.ret",
         "Linha 1: o campo Número do retorno (posições 390 a 394) não é um número: \"00A12\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        TgbCobranca cobranca;
        // The lines are passed in already read, so the name is set apart; the message about a file
        // that is no return quotes it.
        cobranca.NomeArquivo = QLatin1String(caso.arquivo);
        // Stays empty if nothing is thrown, and then fails against the expected message.
        QString erro;
        try {
            cobranca.LerRetorno(QStringLiteral("104"), c104_fixture(caso.arquivo));
        } catch (const ErroBoleto& e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(caso.mensagem));
        // With a record size that is neither 240 nor 400, the layout must end up as laOutro, so
        // the caller is not told of one that was not found.
        if (QLatin1String(caso.arquivo) == QLatin1String("tamanho_300.ret")) {
            EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
        }
    }
}

// Headers and trailers alone are no return of payments: refused, never "read, no titles".
TEST(Banco104Retorno240, SoCabecalhosETrailers) {
    TgbCobranca cobranca;
    try {
        cobranca.LerRetorno(QStringLiteral("104"), c104_fixture("so_cabecalhos_240.ret"));
        // Needed because the checks after the block would also pass for a reader that returned
        // quietly with no titles.
        ADD_FAILURE() << "a file of no title was read";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo de retorno do banco 104 não traz nenhum título (nenhum registro "
                                               "de detalhe): nenhum título foi lido"));
    }
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
    // The header is read before the refusal, and its date and number stay in the collection after
    // the exception.
    EXPECT_EQ(cobranca.DataArquivo, c104_dia(12, 3, 2025));
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
}

TEST(Banco104Retorno400, DatasOcorrenciasEMotivos) {
    // Two-digit years turn at 70: 69 is read as 2069 and 70 as 1970. Six zeros mean no date.
    const struct {
        const char* arquivo;
        TDataHora esperada;
    } datas[] = {{"data_000000_400.ret", 0},
                 {"data_311269_400.ret", c104_dia(31, 12, 2069)},
                 {"data_010170_400.ret", c104_dia(1, 1, 1970)}};
    for (const auto& caso : datas) {
        SCOPED_TRACE(caso.arquivo);
        TgbCobranca cobranca;
        // A value other than zero beforehand, so the file dated 000000 proves that the reader
        // writes the zero and does not just leave the field alone.
        cobranca.DataArquivo = 1;
        ASSERT_TRUE(cobranca.LerRetorno(QStringLiteral("104"), c104_fixture(caso.arquivo)));
        EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
        EXPECT_EQ(cobranca.DataArquivo, caso.esperada);
        EXPECT_EQ(cobranca.NumeroArquivo, 42);
        EXPECT_EQ(cobranca.Titulos.Count(), 1);
    }

    TgbCobranca cobranca;
    ASSERT_TRUE(cobranca.LerRetorno(QStringLiteral("104"), c104_fixture("ocorrencias_400.ret")));
    ASSERT_EQ(cobranca.Titulos.Count(), 5);
    // In file order. Only the paid title has a credit date, although interest and costs are
    // expected on all five. A reason without a text of its own is reported with its code, as in
    // 000 - Outros motivos.
    const struct {
        TTipoOcorrencia tipo;
        const char* motivo;
        TDataHora credito;
    } esperados[] = {
        {toRetornoRegistroRecusado,
         "13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)", 0},
        {toRetornoLiquidado, "", c104_dia(12, 3, 2025)},
        {toRetornoRegistroRecusado, "000 - Outros motivos", 0},
        {toRetornoDadosAlterados, "", 0},
        {toRetornoDebitoTarifas, "", 0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.TipoOcorrencia, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(esperados[i].motivo));
        EXPECT_EQ(t.DataCredito, esperados[i].credito);
        // The day of the event, 11 March, is a field of its own and comes one day before the
        // credit of the paid title.
        EXPECT_EQ(t.DataOcorrencia, c104_dia(11, 3, 2025));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000123"));
        EXPECT_EQ(t.ValorDocumento, 150 * kUmReal);
        EXPECT_EQ(t.ValorMoraJuros, 15000);
        EXPECT_EQ(t.ValorDespesaCobranca, 23500);
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("COMERCIO ZENTORIX"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    }
}

// The same code can mean different things in the two layouts, so a lookup has to match layout and
// code together.
TEST(Banco104, TabelaDeOcorrencias) {
    auto banco = cria_classe_banco(QStringLiteral("TgbBanco104"));
    ASSERT_TRUE(banco);
    const auto tabela = banco->TabelaOcorrencias();
    const auto tipo = [&](TLayoutArquivo layout, const char* codigo) {
        for (const OcorrenciaBanco& o : tabela)
            if (o.layout == layout && o.codigo == QLatin1String(codigo))
                return o.tipo;
        // Marks a code that was not found. It is a remittance kind, so it cannot be mistaken for
        // the return kinds expected below.
        return toRemessaOutrasOcorrencias;
    };
    EXPECT_EQ(tipo(laCNAB240, "17"), toRetornoLiquidado);
    EXPECT_EQ(tipo(laCNAB240, "30"), toRetornoRegistroRecusado);
    // The meaning belongs to the bank as well: bank 237's CNAB 400 table uses 10 for a write-off.
    EXPECT_EQ(tipo(laCNAB400, "10"), toRetornoDadosAlterados);
    EXPECT_EQ(tipo(laCNAB400, "99"), toRetornoRegistroRecusado);
    // Expects the marker: code 13 gives no return kind in CNAB 400.
    EXPECT_EQ(tipo(laCNAB400, "13"), toRemessaOutrasOcorrencias);
}

}  // namespace
}  // namespace zx
