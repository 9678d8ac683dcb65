// Remittance files as the bank sees them and its answers read back: every file the library
// writes is read by the independent reader (tests/support/cnab/leitor_cnab.py) against its
// layout tables and taken by the bank simulator (tools/bank_simulator), whose return file of a
// scripted day (entries confirmed, two titles paid with interest and charges, one refused) is
// read by TgbCobranca::LerRetorno.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace zx {
namespace {

using GSaida = test::SaidaPrograma;

// One of the outside python programs, waited for as long as a loaded machine needs.
GSaida g_roda(const char* programa, const QStringList& argumentos) {
    return test::roda_python(programa, argumentos);
}

TDataHora g_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

struct GCaso {
    const char* nome;
    const char* banco;
    const char* tipo_layout;
    TLayoutArquivo layout;
    int titulos;
    const char* variante;  // of the reader's tables, for bank 001's CNAB 240
};

const TMoeda g_valores[] = {100 * kUmReal, 50 * kUmReal + 2500, 75 * kUmReal + 1000};

// The own number each bank's rule wants, for the title of index i.
QString g_nosso_numero(const QString& banco, int i) {
    if (banco == QLatin1String("085")) return QStringLiteral("1234560000000012%1").arg(3 + i);
    if (banco == QLatin1String("237")) return QStringLiteral("0000000000%1").arg(2 + i);
    return QStringLiteral("1234560012%1").arg(3 + i);
}

void g_preenche(TgbTitulo& t, const GCaso& c, int i) {
    const QString banco = QString::fromLatin1(c.banco);
    t.TipoLayout = QString::fromLatin1(c.tipo_layout);
    t.TipoOcorrencia = toRemessaRegistrar;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = banco == QLatin1String("237") ? QStringLiteral("4567890")
                                                              : QStringLiteral("00123456700190017019");
    // Banco do Brasil's CNAB 400 file takes the agreement of its own numbers from this code.
    if (banco == QLatin1String("001") && c.layout == laCNAB400)
        t.Cedente.CodigoCedente = QStringLiteral("000123456001917019");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.TipoInscricao = i == 1 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = i == 1 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Convenio = QStringLiteral("123456");
    t.NossoNumero = g_nosso_numero(banco, i);
    t.NumeroDocumento = QStringLiteral("NF 100%1").arg(i + 1);
    t.Carteira = banco == QLatin1String("237") ? QStringLiteral("09")
                 : banco == QLatin1String("085") ? QStringLiteral("01") : QStringLiteral("17");
    t.CarteiraCodigo = QStringLiteral("7");
    t.AceiteDocumento = adNao;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataProcessamento = g_dia(1, 3, 2025);
    t.DataDocumento = g_dia(1, 3, 2025);
    t.DataVencimento = g_dia(10 + i, 3, 2025);
    t.ValorDocumento = g_valores[i];
    t.ValorMoraJuros = i == 0 ? 15000 : 0;  // 1.50 a day on the first
    if (i == 0) {
        t.ValorMulta = 2 * kUmReal;
        t.DataProtesto = g_dia(13, 3, 2025);
    }
}

// Writes the collection's remittance; empty on failure (the test then fails with the message).
QString g_remessa(const GCaso& c, const QTemporaryDir& pasta, TgbCobranca& cob) {
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.NumeroArquivo = 7;
    cob.DataArquivo = data_hora(QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15)));
    cob.LayoutArquivo = c.layout;
    cob.TipoMovimento = tmRemessa;
    for (int i = 0; i < c.titulos; ++i) {
        TgbTitulo novo;
        g_preenche(novo, c, i);
        cob.Titulos.AdicionaCopia(novo);
    }
    try {
        if (!cob.GeraArquivoRemessa()) return {};
    } catch (const ErroBoleto& e) {
        ADD_FAILURE() << c.nome << ": " << e.mensagem().toStdString();
        return {};
    }
    return cob.NomeArquivo;
}

bool g_variante_b(const GCaso& c) {
    return c.variante && c.variante[0] == 'B';
}

bool g_do_banco(const GCaso& c, const char* banco) {
    return QLatin1String(c.banco) == QLatin1String(banco);
}

QStringList g_leitor_args(const GCaso& c, const char* tipo, const QString& arquivo) {
    QStringList a{QStringLiteral("--banco"), QString::fromLatin1(c.banco), QStringLiteral("--layout"),
                  QString::fromLatin1(c.layout == laCNAB240 ? "240" : "400"), QStringLiteral("--arquivo"),
                  QString::fromLatin1(tipo)};
    if (c.variante) a << QStringLiteral("--variante") << QString::fromLatin1(c.variante);
    return a << arquivo;
}

std::vector<QJsonObject> g_registros(const QJsonObject& lido, const char* nome) {
    return test::registros_lidos(lido, nome);
}

QString g_campo(const QJsonObject& campos, const char* nome) {
    return test::campo_lido(campos, nome);
}

QString g_cents(TMoeda valor, int largura) {
    return QString::number(centavos(valor)).rightJustified(largura, QLatin1Char('0'));
}

const GCaso g_remessas[] = {
    {"001 CNAB 240 variant B, one title", "001", "BANCO DO BRASIL", laCNAB240, 1, "B"},
    {"001 CNAB 240 variant B, two titles", "001", "BANCO DO BRASIL", laCNAB240, 2, "B"},
    {"001 CNAB 240 variant G, one title", "001", "CRED CREA", laCNAB240, 1, "G"},
    {"001 CNAB 240 variant G, two titles", "001", "CRED CREA", laCNAB240, 2, "G"},
    {"001 CNAB 400, two titles", "001", "BANCO DO BRASIL", laCNAB400, 2, nullptr},
    {"085 CNAB 240, two titles", "085", "CECRED", laCNAB240, 2, nullptr},
    {"756 CNAB 240, two titles", "756", "", laCNAB240, 2, nullptr},
    {"237 CNAB 400, one title", "237", "", laCNAB400, 1, nullptr},
};

TEST(BoletosIdaVolta, RemessaLidaPeloLeitorEAceitaPeloBanco) {
    for (const GCaso& c : g_remessas) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbCobranca cob;
        const QString arquivo = g_remessa(c, pasta, cob);
        ASSERT_FALSE(arquivo.isEmpty());

        const GSaida lido = g_roda("tests/support/cnab/leitor_cnab.py", g_leitor_args(c, "remessa", arquivo));
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
        const bool cnab240 = c.layout == laCNAB240;
        const bool b001 = g_do_banco(c, "001");
        const bool b237 = g_do_banco(c, "237");
        const bool com_r = cnab240 && (g_variante_b(c) || g_do_banco(c, "085"));
        // one segment R for the title with a fine in 085; every title in variant B
        const int segmentos_r = !com_r ? 0 : (b001 ? c.titulos : 1);
        const int linhas = cnab240 ? 4 + 2 * c.titulos + segmentos_r : 2 + c.titulos;
        EXPECT_EQ(json.value(QStringLiteral("registros")).toArray().size(), linhas);

        const auto titulos = g_registros(json, cnab240 ? "segmento_P" : "detalhe");
        ASSERT_EQ(static_cast<int>(titulos.size()), c.titulos);
        for (int i = 0; i < c.titulos; ++i) {
            SCOPED_TRACE(i);
            TgbTitulo t;
            g_preenche(t, c, i);
            const QJsonObject& r = titulos[static_cast<std::size_t>(i)];
            EXPECT_EQ(g_campo(r, "valor_titulo"), g_cents(t.ValorDocumento, 13 + (cnab240 ? 2 : 0)));
            EXPECT_EQ(g_campo(r, "vencimento"),
                      data_de(t.DataVencimento).toString(cnab240 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy")));
            EXPECT_EQ(g_campo(r, "numero_documento").trimmed(), t.NumeroDocumento);
            QString nosso = t.NossoNumero;
            if (cnab240 && (g_variante_b(c) || g_do_banco(c, "756")))
                nosso += t.CalculaDigitoNossoNumero();
            if (b237) {
                EXPECT_EQ(g_campo(r, "nosso_numero"), nosso);
                EXPECT_EQ(g_campo(r, "digito_nosso_numero"), t.CalculaDigitoNossoNumero());
                // the fine as a percentage of the amount, two places: 2.00 on 100.00 is 2 %
                EXPECT_EQ(g_campo(r, "percentual_multa"), QStringLiteral("0200"));
                EXPECT_EQ(g_campo(r, "instrucao_1") + g_campo(r, "instrucao_2"), QStringLiteral("0603"));
            } else if (cnab240) {
                EXPECT_EQ(g_campo(r, "nosso_numero").trimmed(), nosso);
                // 085 sends interest without a date as "3", and "3" for none under "CECRED"
                const bool cecred = QLatin1String(c.tipo_layout) == QLatin1String("CECRED");
                EXPECT_EQ(g_campo(r, "codigo_juros"), i == 0 ? (g_do_banco(c, "085") ? QStringLiteral("3") : QStringLiteral("1"))
                                                      : (cecred ? QStringLiteral("3") : QStringLiteral("0")));
                EXPECT_EQ(g_campo(r, "valor_juros"), g_cents(t.ValorMoraJuros, 15));
                EXPECT_EQ(g_campo(r, "dias_protesto"), i == 0 ? QStringLiteral("03") : QStringLiteral("00"));
            } else {
                // Banco do Brasil's detail of type 1: the agreement, the own number and its digit
                EXPECT_EQ(g_campo(r, "convenio"), QStringLiteral("123456"));
                EXPECT_EQ(g_campo(r, "nosso_numero"), nosso);
                EXPECT_EQ(g_campo(r, "digito_nosso_numero"), t.CalculaDigitoNossoNumero());
                EXPECT_EQ(g_campo(r, "valor_juros"), g_cents(t.ValorMoraJuros, 13));
            }
        }
        if (cnab240) {
            const auto q = g_registros(json, "segmento_Q");
            ASSERT_EQ(static_cast<int>(q.size()), c.titulos);
            EXPECT_EQ(g_campo(q[0], "nome_sacado").trimmed(), QStringLiteral("JOSE DA CONCEICAO 1"));
            EXPECT_EQ(g_campo(q[0], "endereco_sacado").trimmed(), QStringLiteral("RUA SAO JOAO 100 SALA 2"));
            const auto r = g_registros(json, "segmento_R");
            ASSERT_EQ(static_cast<int>(r.size()), segmentos_r);
            if (!r.empty()) {
                EXPECT_EQ(g_campo(r[0], "valor_multa"), QStringLiteral("000000000000200"));
                EXPECT_EQ(g_campo(r[0], "data_multa"), QStringLiteral("11032025"));
            }
            const auto h = g_registros(json, "header_arquivo");
            ASSERT_EQ(h.size(), 1u);
            EXPECT_EQ(g_campo(h[0], "numero_arquivo"), QStringLiteral("000007"));
            EXPECT_EQ(g_campo(h[0], "data_geracao") + g_campo(h[0], "hora_geracao"), QStringLiteral("01032025083015"));
        } else if (b237) {
            const auto h = g_registros(json, "header");
            ASSERT_EQ(h.size(), 1u);
            EXPECT_EQ(g_campo(h[0], "numero_remessa"), QStringLiteral("0000007"));
        }

        QTemporaryDir banco;
        const GSaida aceito = g_roda("tools/bank_simulator/simulador_banco.py",
                                     {QStringLiteral("remessa"), QStringLiteral("--banco"), QString::fromLatin1(c.banco),
                                      QStringLiteral("--estado"), banco.path(), arquivo});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(aceito.saida).object().value(QStringLiteral("aceitos")).toArray().size(),
                  c.titulos);
    }
}

// The titles LerRetorno should give for the simulator's day: two entries confirmed, the third
// refused, then the first two paid.
struct GEsperado {
    int titulo;
    TTipoOcorrencia tipo, tipo_400;
    const char* codigo;
    const char* texto_240;
    const char* texto_400;
};

const GEsperado g_retorno_esperado[] = {
    {0, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado, "02", "02-Entrada confirmada", "02-Confirmação de Entrada de Título"},
    {1, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado, "02", "02-Entrada confirmada", "02-Confirmação de Entrada de Título"},
    {2, toRetornoRegistroRecusado, toRetornoComandoRecusado, "03", "03-Entrada rejeitada", "03-Comando recusado"},
    {0, toRetornoLiquidado, toRetornoLiquidado, "06", "06-Liquidação", "06-Liquidação Normal"},
    {1, toRetornoLiquidado, toRetornoLiquidado, "06", "06-Liquidação", "06-Liquidação Normal"},
};

const GCaso g_retornos[] = {
    {"001 CNAB 240", "001", "BANCO DO BRASIL", laCNAB240, 3, "B"},
    {"001 CNAB 400", "001", "BANCO DO BRASIL", laCNAB400, 3, nullptr},
    {"085 CNAB 240", "085", "CECRED", laCNAB240, 3, nullptr},
    {"756 CNAB 240", "756", "", laCNAB240, 3, nullptr},
};

TEST(BoletosIdaVolta, RetornoDoBancoLidoPelaBiblioteca) {
    for (const GCaso& c : g_retornos) {
        SCOPED_TRACE(c.nome);
        const bool cnab240 = c.layout == laCNAB240;
        QTemporaryDir pasta, banco;
        ASSERT_TRUE(pasta.isValid() && banco.isValid());
        TgbCobranca remessa;
        const QString arquivo = g_remessa(c, pasta, remessa);
        ASSERT_FALSE(arquivo.isEmpty());
        const GSaida aceito = g_roda("tools/bank_simulator/simulador_banco.py",
                                     {QStringLiteral("remessa"), QStringLiteral("--banco"), QString::fromLatin1(c.banco),
                                      QStringLiteral("--estado"), banco.path(), arquivo});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();

        TgbTitulo t[3];
        for (int i = 0; i < 3; ++i) g_preenche(t[i], c, i);
        const char* motivo = cnab240 ? "48" : "42";
        const QJsonObject cenario{
            {QStringLiteral("data"), QStringLiteral("14/03/2025")},
            {QStringLiteral("numero"), 12},
            {QStringLiteral("liquidar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), t[0].NossoNumero},
                                    {QStringLiteral("data"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("valor"), QStringLiteral("101.50")},
                                    {QStringLiteral("juros"), QStringLiteral("1.50")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}},
                        QJsonObject{{QStringLiteral("nosso_numero"), t[1].NossoNumero},
                                    {QStringLiteral("data"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("14/03/2025")},
                                    {QStringLiteral("juros"), QStringLiteral("0.75")},
                                    {QStringLiteral("tarifa"), QStringLiteral("1.10")}}}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), t[2].NossoNumero},
                                    {QStringLiteral("motivo"), QString::fromLatin1(motivo)}}}}};
        QFile cen(pasta.filePath(QStringLiteral("cenario.json")));
        ASSERT_TRUE(cen.open(QIODevice::WriteOnly));
        cen.write(QJsonDocument(cenario).toJson());
        cen.close();
        const QString ret = pasta.filePath(QStringLiteral("retorno.ret"));
        const GSaida gerado = g_roda("tools/bank_simulator/simulador_banco.py",
                                     {QStringLiteral("retorno"), QStringLiteral("--banco"), QString::fromLatin1(c.banco),
                                      QStringLiteral("--layout"), QString::fromLatin1(cnab240 ? "240" : "400"),
                                      QStringLiteral("--estado"), banco.path(), QStringLiteral("--cenario"), cen.fileName(), ret});
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();

        TgbCobranca cob;
        cob.NomeArquivo = ret;
        try {
            ASSERT_TRUE(cob.LerRetorno(QString::fromLatin1(c.banco), linhas_arquivo_banco(ret)));
        } catch (const ErroBoleto& e) {
            FAIL() << e.mensagem().toStdString();
        }
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
        EXPECT_EQ(cob.NumeroArquivo, 12);
        EXPECT_EQ(data_de(cob.DataArquivo), QDate(2025, 3, 14));
        ASSERT_EQ(cob.Titulos.Count(), 5);
        const TMoeda juros[] = {15000, 7500};
        const TMoeda tarifas[] = {23500, 11000};
        const QDate pagos[] = {QDate(2025, 3, 12), QDate(2025, 3, 13)};
        const QDate creditos[] = {QDate(2025, 3, 13), QDate(2025, 3, 14)};
        for (int k = 0; k < 5; ++k) {
            const GEsperado& e = g_retorno_esperado[k];
            SCOPED_TRACE(k);
            const TgbTitulo& lido = cob.Titulos.Items(k);
            const TgbTitulo& enviado = t[e.titulo];
            EXPECT_EQ(lido.NossoNumero, enviado.NossoNumero);
            EXPECT_EQ(lido.TipoOcorrencia, cnab240 ? e.tipo : e.tipo_400);
            EXPECT_EQ(lido.OcorrenciaOriginal, QLatin1String(e.codigo));
            EXPECT_EQ(lido.DescricaoOcorrenciaOriginal, QString::fromUtf8(cnab240 ? e.texto_240 : e.texto_400));
            EXPECT_EQ(lido.ValorDocumento, enviado.ValorDocumento);
            // CNAB 400 keeps the ten places of the field as they stand
            if (cnab240)
                EXPECT_EQ(lido.SeuNumero, enviado.NumeroDocumento.toUpper());
            else
                EXPECT_EQ(lido.NumeroDocumento, Formatar(enviado.NumeroDocumento, 10));
            if (e.tipo == toRetornoLiquidado) {
                EXPECT_EQ(lido.ValorMoraJuros, juros[e.titulo]);
                EXPECT_EQ(lido.ValorDespesaCobranca, tarifas[e.titulo]);
                // What the payer paid, and the bank's credit of it less the fee.
                const TMoeda pago = e.titulo == 0 ? 1015000 : enviado.ValorDocumento + 7500;
                EXPECT_EQ(lido.ValorPago, pago);
                EXPECT_EQ(lido.ValorCreditado, pago - tarifas[e.titulo]);
                EXPECT_EQ(data_de(lido.DataOcorrencia), pagos[e.titulo]);
                // CNAB 400 carries one date for both
                EXPECT_EQ(data_de(lido.DataCredito), cnab240 ? creditos[e.titulo] : pagos[e.titulo]);
            } else {
                EXPECT_EQ(lido.ValorMoraJuros, 0);
                EXPECT_EQ(lido.ValorDespesaCobranca, 0);
                EXPECT_EQ(data_de(lido.DataOcorrencia), QDate(2025, 3, 14));
            }
            if (e.codigo == std::string_view("03")) {
                EXPECT_EQ(lido.MotivoRejeicaoComando, QLatin1String(motivo));
                EXPECT_EQ(lido.DescricaoMotivoRejeicaoComando,
                          QString::fromUtf8(cnab240 ? "48-CEP inválido" : "42-CEP do sacado inválido /ECT/"));
            } else {
                EXPECT_TRUE(lido.DescricaoMotivoRejeicaoComando.isEmpty()) << lido.DescricaoMotivoRejeicaoComando.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace zx
