// Bank 104's files as Caixa sees them: remittances of ten titles in SIGCB, SICOB and CNAB 400
// read by the independent reader against the bank's tables and taken by the bank simulator,
// whose return of a scripted day (two titles paid, one refused, the rest confirmed) is read back
// by TgbCobranca::LerRetorno.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zx {
namespace {

// Each test walks the same table of layout cases, and v104_preenche is the single source of both
// the titles written and the values expected, so nothing is read back from the object that made
// the file. v104_remessa writes the remittance into a temporary folder, and outside Python
// programs then read or accept it. The simulator keeps what it accepted in a second folder, so for
// a return file the remittance call must come first and use that same folder. Failures carry the
// case name, and where titles are compared the index, through SCOPED_TRACE.
constexpr int kTitulos = 10;

// One row per layout, holding what differs between them, so a new layout is added here and not
// inside the tests. The Latin-1 conversions used on most of these strings suit plain ASCII; only
// texto_motivo is read as UTF-8 and may carry accents.
struct V104Caso {
    const char* nome;
    TLayoutArquivo layout;
    const char* tipo_layout;
    // A null here leaves the --variante argument out of the reader's command line, as for CNAB
    // 400.
    const char* variante;         // of the reader's tables
    const char* prefixo_retorno;  // what the bank puts before the own number it returns
    int largura_retorno;          // digits of the own number after that
    const char* motivo;           // the reason the simulator gives the refused title
    // Compared whole with the library's text, so the code in front, the accents and even doubled
    // spaces must match exactly.
    const char* texto_motivo;
    // This and the next two are the occurrence codes expected in OcorrenciaOriginal; they depend
    // on the layout, for example 06 for a payment in the 240 files and 21 in the 400 file.
    const char* confirmado;
    const char* recusado;
    const char* liquidado;
};

const V104Caso v104_casos[] = {
    {"SIGCB", laCNAB240, "", "SIGCB", "", 15, "48", "48 - CEP invalido", "02", "03", "06"},
    {"SICOB", laCNAB240, "SICOB", "SICOB", "9", 9, "48", "48 - CEP invalido", "02", "03", "06"},
    {"CNAB 400", laCNAB400, "", nullptr, "", 10, "81", "81 - CEP  do  Sacado  Inválido", "01", "99",
     "21"},
};

// Fills title i from its index alone, so calling it again gives the same title. Mora, fine and
// protest date are written only for i = 0 and are not cleared for the others, so t has to be a
// newly built title. Changing a value here also changes what the tests expect, except where they
// hold literals, such as the fine, the interest and the payer's name.
void v104_preenche(TgbTitulo& t, const V104Caso& c, int i) {
    t.TipoLayout = QString::fromLatin1(c.tipo_layout);
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    // Odd titles get a company payer with a 14-digit number and even ones a person with 11 digits,
    // so both kinds pass through every layout.
    t.Sacado.TipoInscricao = i % 2 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC =
        i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Carteira = QStringLiteral("12");
    // Own numbers run from 1230 to 1239, short on purpose of the field width so that zero padding
    // is exercised.
    t.NossoNumero = QString::number(1230 + i);
    t.SeuNumero = QStringLiteral("NF%1").arg(1001 + i);
    // Title 3 alone has another kind of document, which the reader must show as 99 where the rest
    // show 02.
    t.EspecieDocumento = i == 3 ? edWarrant : edDuplicataMercantil;
    t.DataDocumento = data_hora(QDate(2025, 3, 1));
    // Due dates run from 10 to 19 March, one day apart; the sum stays a valid day of March only up
    // to i = 21.
    t.DataVencimento = data_hora(QDate(2025, 3, 10 + i));
    // Amounts are in ten-thousandths of a real: title 0 is 100 * 10000 + 2500 = 1002500, or
    // 100.25, and each following title is 10 reais more. The cents are there so that a lost
    // decimal place shows.
    t.ValorDocumento = (100 + 10 * i) * kUmReal + 2500;
    if (i == 0) {
        t.ValorMoraJuros = 15000;
        t.ValorMulta = 2 * kUmReal;
        // Five days after this title's due date of 10 March, which the 240 file carries as the day
        // count 05.
        t.DataProtesto = data_hora(QDate(2025, 3, 15));
    }
}

// Writes the remittance and returns its path, or an empty string when generation returns false or
// throws. The fatal ASSERT macros need a function returning void, so a thrown error is recorded
// with ADD_FAILURE and callers must assert that the path is not empty. The file lies inside pasta
// and is gone once that object is destroyed.
QString v104_remessa(const V104Caso& c, const QTemporaryDir& pasta) {
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.NumeroArquivo = 7;
    cob.DataArquivo = data_hora(QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15)));
    cob.LayoutArquivo = c.layout;
    cob.TipoMovimento = tmRemessa;
    for (int i = 0; i < kTitulos; ++i) {
        TgbTitulo t;
        v104_preenche(t, c, i);
        cob.Titulos.AdicionaCopia(t);
    }
    try {
        if (!cob.GeraArquivoRemessa())
            return {};
    } catch (const ErroBoleto& e) {
        ADD_FAILURE() << c.nome << ": " << e.mensagem().toStdString();
        return {};
    }
    return cob.NomeArquivo;
}

using test::campo_lido;
using test::registros_lidos;

// The own number as the bank keeps it and names it in its return.
QString v104_nosso_banco(const V104Caso& c, const TgbTitulo& t) {
    // For title 0 this gives 000000000001230 in SIGCB, 9000001230 in SICOB and 0000001230 in CNAB
    // 400. rightJustified pads but does not cut, so a number longer than largura_retorno would
    // come out too wide.
    return QLatin1String(c.prefixo_retorno) +
           t.NossoNumero.rightJustified(c.largura_retorno, QLatin1Char('0'));
}

TEST(Banco104IdaVolta, RemessaLidaPeloLeitorEAceitaPeloBanco) {
    for (const V104Caso& c : v104_casos) {
        SCOPED_TRACE(c.nome);
        const bool cnab240 = c.layout == laCNAB240;
        QTemporaryDir pasta, banco;
        // An ASSERT leaves the whole test, so the layouts after a failing one are not run; the
        // EXPECT checks let the loop go on.
        ASSERT_TRUE(pasta.isValid() && banco.isValid());
        const QString arquivo = v104_remessa(c, pasta);
        ASSERT_FALSE(arquivo.isEmpty());

        QStringList args{QStringLiteral("--banco"),   QStringLiteral("104"),
                         QStringLiteral("--layout"),  QLatin1String(cnab240 ? "240" : "400"),
                         QStringLiteral("--arquivo"), QStringLiteral("remessa")};
        if (c.variante)
            args << QStringLiteral("--variante") << QLatin1String(c.variante);
        const auto lido = test::roda_python("tests/support/cnab/leitor_cnab.py", args << arquivo);
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
        // In the 240 layout each title takes segments P, Q and R, and the file and its batch each
        // add a header and a trailer: 3 * 10 + 4 = 34 records. CNAB 400 has one record per title
        // plus header and trailer, 12 in all.
        EXPECT_EQ(json.value(QStringLiteral("registros")).toArray().size(),
                  cnab240 ? 3 * kTitulos + 4 : kTitulos + 2);

        const auto titulos = registros_lidos(json, cnab240 ? "segmento_P" : "detalhe");
        // Must be fatal, since the loop below indexes the records by title number and relies on
        // them being in the order the titles were added.
        ASSERT_EQ(static_cast<int>(titulos.size()), kTitulos);
        for (int i = 0; i < kTitulos; ++i) {
            SCOPED_TRACE(i);
            TgbTitulo t;
            v104_preenche(t, c, i);
            const QJsonObject& r = titulos[static_cast<std::size_t>(i)];
            EXPECT_EQ(campo_lido(r, "nosso_numero"), v104_nosso_banco(c, t));
            // Amounts travel in cents without a decimal point: 1002500 becomes 10025, then
            // 000000000010025 in 15 digits or 0000000010025 in 13.
            EXPECT_EQ(campo_lido(r, "valor_titulo"), QString::number(centavos(t.ValorDocumento))
                                                         .rightJustified(cnab240 ? 15 : 13, u'0'));
            EXPECT_EQ(campo_lido(r, "vencimento"),
                      data_de(t.DataVencimento).toString(cnab240 ? u"ddMMyyyy" : u"ddMMyy"));
            if (cnab240) {
                EXPECT_EQ(campo_lido(r, "especie"), QLatin1String(i == 3 ? "99" : "02"));
                EXPECT_EQ(campo_lido(r, "dias_protesto"), QLatin1String(i == 0 ? "05" : "00"));
                // Title 0's mora of 15000 is 1.50, hence 150 cents; titles without mora must give
                // a field full of zeros, not blanks.
                EXPECT_EQ(campo_lido(r, "valor_juros"),
                          QLatin1String(i == 0 ? "000000000000150" : "000000000000000"));
            } else {
                EXPECT_EQ(campo_lido(r, "dv_nosso_numero"), t.CalculaDigitoNossoNumero());
                EXPECT_EQ(campo_lido(r, "numero_documento").trimmed(), t.SeuNumero);
            }
        }
        if (cnab240) {
            const auto r = registros_lidos(json, "segmento_R");
            ASSERT_EQ(static_cast<int>(r.size()), kTitulos);
            // The three fields joined are the code 2, the date 11032025 and the amount
            // 000000000000200. The date is the day after title 0's due date, and the amount is 2 *
            // kUmReal in cents.
            EXPECT_EQ(campo_lido(r[0], "codigo_multa") + campo_lido(r[0], "data_multa") +
                          campo_lido(r[0], "valor_multa"),
                      QStringLiteral("211032025000000000000200"));
            const auto q = registros_lidos(json, "segmento_Q");
            ASSERT_EQ(static_cast<int>(q.size()), kTitulos);
            // Title 1 was given as "José da Conceição 2"; the file must hold it in capitals and
            // without accents. Trimming drops the blanks that fill the field.
            EXPECT_EQ(campo_lido(q[1], "nome_sacado").trimmed(),
                      QStringLiteral("JOSE DA CONCEICAO 2"));
            EXPECT_EQ(campo_lido(q[1], "tipo_inscricao_sacado"), QStringLiteral("2"));
        }

        const auto aceito = test::roda_python(
            "tools/bank_simulator/simulador_banco.py",
            {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("104"),
             QStringLiteral("--estado"), banco.path(), arquivo});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();
        // An exit code of zero is not enough: the list of accepted titles must also hold all ten.
        EXPECT_EQ(QJsonDocument::fromJson(aceito.saida)
                      .object()
                      .value(QStringLiteral("aceitos"))
                      .toArray()
                      .size(),
                  kTitulos);
    }
}

TEST(Banco104IdaVolta, RetornoDoBancoLidoPelaBiblioteca) {
    for (const V104Caso& c : v104_casos) {
        SCOPED_TRACE(c.nome);
        const bool cnab240 = c.layout == laCNAB240;
        QTemporaryDir pasta, banco;
        ASSERT_TRUE(pasta.isValid() && banco.isValid());
        const QString arquivo = v104_remessa(c, pasta);
        ASSERT_FALSE(arquivo.isEmpty());
        // This call fills the state folder that the return call below reads, so the scenario can
        // only name titles registered here.
        const auto aceito = test::roda_python(
            "tools/bank_simulator/simulador_banco.py",
            {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("104"),
             QStringLiteral("--estado"), banco.path(), arquivo});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();

        TgbTitulo t[kTitulos];
        for (int i = 0; i < kTitulos; ++i)
            v104_preenche(t[i], c, i);
        // Titles are named by the number in the bank's form, with prefix and padding, not by the
        // bare NossoNumero. File number 12 differs from the remittance's 7, so the two cannot be
        // confused when the return is read.
        const QJsonObject cenario{
            {QStringLiteral("data"), QStringLiteral("14/03/2025")},
            {QStringLiteral("numero"), 12},
            {QStringLiteral("liquidar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), v104_nosso_banco(c, t[0])},
                                    {QStringLiteral("data"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("juros"), QStringLiteral("1.50")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}},
                        QJsonObject{{QStringLiteral("nosso_numero"), v104_nosso_banco(c, t[1])},
                                    {QStringLiteral("data"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("14/03/2025")},
                                    {QStringLiteral("juros"), QStringLiteral("0.75")},
                                    {QStringLiteral("tarifa"), QStringLiteral("1.10")}}}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), v104_nosso_banco(c, t[2])},
                                    {QStringLiteral("motivo"), QLatin1String(c.motivo)}}}}};
        QFile cen(pasta.filePath(QStringLiteral("cenario.json")));
        ASSERT_TRUE(cen.open(QIODevice::WriteOnly));
        cen.write(QJsonDocument(cenario).toJson());
        // Closing flushes the buffered text to disk before the simulator, a separate process,
        // opens the file.
        cen.close();
        const QString ret = pasta.filePath(QStringLiteral("retorno.ret"));
        const auto gerado =
            test::roda_python("tools/bank_simulator/simulador_banco.py",
                              {QStringLiteral("retorno"), QStringLiteral("--banco"),
                               QStringLiteral("104"), QStringLiteral("--layout"),
                               QLatin1String(cnab240 ? "240" : "400"), QStringLiteral("--estado"),
                               banco.path(), QStringLiteral("--cenario"), cen.fileName(), ret});
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();

        TgbCobranca cob;
        cob.NomeArquivo = ret;
        try {
            ASSERT_TRUE(cob.LerRetorno(QStringLiteral("104"), linhas_arquivo_banco(ret)));
        } catch (const ErroBoleto& e) {
            FAIL() << e.mensagem().toStdString();
        }
        // The test sets no layout on this object, and the cases cover both 240 and 400, so the
        // match shows that LerRetorno took it from the lines of the file.
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
        EXPECT_EQ(cob.NumeroArquivo, 12);
        EXPECT_EQ(data_de(cob.DataArquivo), QDate(2025, 3, 14));

        // Entries confirmed in file order without the refused one, then the refusal, then the
        // two payments.
        std::vector<int> ordem;
        for (int i = 0; i < kTitulos; ++i)
            if (i != 2)
                ordem.push_back(i);
        ordem.push_back(2);
        ordem.push_back(0);
        ordem.push_back(1);
        // Nine confirmations, one refusal and two payments make 12 entries for ten titles: 0 and 1
        // appear twice, first confirmed and then paid.
        ASSERT_EQ(cob.Titulos.Count(), static_cast<int>(ordem.size()));
        // Indexed by title number, which works because the paid titles are 0 and 1; paying another
        // title in the scenario means changing these four arrays too.
        const TMoeda juros[] = {15000, 7500};
        const TMoeda tarifas[] = {23500, 11000};
        const QDate pagos[] = {QDate(2025, 3, 12), QDate(2025, 3, 13)};
        const QDate creditos[] = {QDate(2025, 3, 13), QDate(2025, 3, 14)};
        for (int k = 0; k < cob.Titulos.Count(); ++k) {
            SCOPED_TRACE(k);
            const int i = ordem[static_cast<std::size_t>(k)];
            // Positions 0 to 8 are confirmations, 9 is the refusal and 10 and 11 are the payments,
            // so k = 10 stands for title 0 and k = 11 for title 1.
            const bool liquidado = k >= kTitulos;
            const bool recusado = k == kTitulos - 1;
            const TgbTitulo& lido = cob.Titulos.Items(k);
            // SIGCB returns the 15 digits its remittance registered; the others ten.
            const int lidos = c.largura_retorno == 15 ? 15 : 10;
            // Every row already yields exactly the width compared, 15 digits or prefix 9 plus nine
            // digits or ten digits, so the cut and the padding change nothing until a row with
            // another width is added.
            EXPECT_EQ(lido.NossoNumero,
                      v104_nosso_banco(c, t[i]).right(lidos).rightJustified(lidos, u'0'));
            // Only SIGCB is checked for the assignor's code, which comes back padded to six
            // digits: 98765 was sent, 098765 is read.
            if (c.largura_retorno == 15)
                EXPECT_EQ(lido.Cedente.CodigoCedente, QStringLiteral("098765"));
            EXPECT_EQ(lido.ValorDocumento, t[i].ValorDocumento);
            EXPECT_EQ(lido.OcorrenciaOriginal, QLatin1String(liquidado  ? c.liquidado
                                                             : recusado ? c.recusado
                                                                        : c.confirmado));
            EXPECT_EQ(lido.TipoOcorrencia, liquidado  ? toRetornoLiquidado
                                           : recusado ? toRetornoRegistroRecusado
                                                      : toRetornoRegistroConfirmado);
            EXPECT_EQ(lido.MotivoRejeicaoComando,
                      recusado ? QString::fromUtf8(c.texto_motivo) : QString());
            EXPECT_EQ(lido.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
            if (liquidado) {
                EXPECT_EQ(lido.ValorMoraJuros, juros[i]);
                EXPECT_EQ(lido.ValorDespesaCobranca, tarifas[i]);
                EXPECT_EQ(data_de(lido.DataOcorrencia), pagos[i]);
                EXPECT_EQ(data_de(lido.DataCredito), creditos[i]);
            } else {
                // Title 0 was sent with mora of 15000, yet its confirmation must read zero: only
                // amounts the bank reports on a payment count here.
                EXPECT_EQ(lido.ValorMoraJuros, 0);
                EXPECT_EQ(lido.ValorDespesaCobranca, 0);
                // Confirmations and the refusal take the date of the return file, while payments
                // carry their own dates from the scenario; without a payment the credit date stays
                // 0.
                EXPECT_EQ(data_de(lido.DataOcorrencia), QDate(2025, 3, 14));
                EXPECT_EQ(lido.DataCredito, 0);
            }
        }
    }
}

}  // namespace
}  // namespace zx
