// Bank 399 (HSBC): own-number digit, barcode free field and printed boxes; its CNAB 240
// remittance read back by the independent reader (tests/support/cnab/leitor_cnab.py) and taken
// by the bank simulator, which checks the own-number digit on its own; the printed boleto's bars
// read by zbarimg.

#include "finance/boletos/banks/gbCob399.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace zx {
namespace {

TDataHora h399_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

void h399_preenche(TgbTitulo& t, int i = 0) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("399"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Convenio = QStringLiteral("12345");
    t.NossoNumero = QString::number(678 + i);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.EmissaoBoleto = ebClienteEmite;
    t.DataDocumento = h399_dia(1, 3, 2024);
    t.DataVencimento = h399_dia(10, 3, 2024);
    t.ValorDocumento = 100 * kUmReal + 10 * kUmReal * i;
}

// ---------------------------------------------------------------- boleto side

struct H399Digito {
    const char* convenio;
    const char* nosso_numero;
    const char* digito;
    const char* caixa_nosso_numero;
};

// Worked by hand: weights 2 to 7 from the right over Convenio and NossoNumero, five digits each.
const H399Digito h399_digitos[] = {
    {"12345", "678", "6", "12 345 006 78 6"},    {"00001", "1", "2", "00 001 000 01 2"},
    {"1", "2", "0", "00 001 000 02 0"},  // rest 0; a short Convenio is filled on the left
    {"00000", "10", "8", "00 000 000 10 8"},     {"54321", "99999", "1", "54 321 999 99 1"},
    {"12345", "000678", "6", "12 345 006 78 6"},  // leading zeros are no digits of the number
};

TEST(Banco399Boleto, DigitoCampoLivreECaixasNosDezDigitosDoCodigo) {
    for (const H399Digito& c : h399_digitos) {
        SCOPED_TRACE(c.convenio + std::string("/") + c.nosso_numero);
        TgbTitulo t;
        h399_preenche(t);
        t.Convenio = QLatin1String(c.convenio);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));

        const QString dez = QString::fromLatin1(c.convenio).rightJustified(5, u'0') +
                            QString::fromLatin1(c.nosso_numero).right(5).rightJustified(5, u'0');
        const auto codigo = t.CodigoBarras();
        EXPECT_EQ(codigo->Codigo.mid(19),
                  dez + QLatin1String(c.digito) + "1234" + "98765" + "07" + "001");

        QString agencia, nosso, carteira, especie;
        TgbBanco399().FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QStringLiteral("1234 9876507"));
        EXPECT_EQ(nosso, QLatin1String(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QStringLiteral("CSB"));
        EXPECT_EQ(especie, QStringLiteral("PD"));
    }
    // The independent reader finds the code's own digits right.
    TgbTitulo t;
    h399_preenche(t);
    const auto lido =
        test::roda_python("tests/support/cnab/leitor_cnab.py",
                          {QStringLiteral("--codigo-barras"), t.CodigoBarras()->Codigo});
    EXPECT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    QString nome;
    TgbBanco399().GetNomeBanco(nome);
    EXPECT_EQ(nome, QStringLiteral("HSBC"));
}

TEST(Banco399Boleto, NumeroQueNaoCabeNosCincoDigitosERecusado) {
    // Cut to five digits, '123456' would print and register the title '23456'.
    for (const auto& [convenio, nosso] :
         {std::pair{"12345", "123456"}, std::pair{"123456", "678"}}) {
        SCOPED_TRACE(nosso);
        TgbTitulo t;
        h399_preenche(t);
        t.Convenio = QLatin1String(convenio);
        t.NossoNumero = QLatin1String(nosso);
        try {
            t.CodigoBarras();
            ADD_FAILURE() << "barcode built";
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().contains(QLatin1String(nosso))) << e.mensagem().toStdString();
        }
        EXPECT_THROW(t.CalculaDigitoNossoNumero(), ErroBoleto);
    }
    TgbTitulo letras;
    h399_preenche(letras);
    letras.NossoNumero = QStringLiteral("67A");
    EXPECT_THROW(letras.CalculaDigitoNossoNumero(), ErroBoleto);
}

// ---------------------------------------------------------------- remittance

struct H399Lido {
    int codigo = -1;
    QString erros;
    QJsonArray registros;

    std::vector<QJsonObject> de(const char* nome) const {
        std::vector<QJsonObject> r;
        for (const auto& v : registros) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("registro")).toString() == QLatin1String(nome))
                r.push_back(o.value(QStringLiteral("campos")).toObject());
        }
        return r;
    }
};

H399Lido h399_le(const QString& arquivo) {
    const auto s = test::roda_python(
        "tests/support/cnab/leitor_cnab.py",
        {QStringLiteral("--banco"), QStringLiteral("399"), QStringLiteral("--layout"),
         QStringLiteral("240"), QStringLiteral("--arquivo"), QStringLiteral("remessa"), arquivo});
    H399Lido l;
    l.codigo = s.codigo;
    l.erros = QString::fromUtf8(s.erros);
    l.registros =
        QJsonDocument::fromJson(s.saida).object().value(QStringLiteral("registros")).toArray();
    return l;
}

QString h399_campo(const QJsonObject& campos, const char* nome) {
    return campos.value(QLatin1String(nome)).toString();
}

// The collection's copy does not take Convenio; the caller sets it, as the banking window does.
void h399_adiciona(TgbCobranca& cob, const TgbTitulo& t) {
    cob.Titulos.AdicionaCopia(t).Convenio = t.Convenio;
}

void h399_cobranca(TgbCobranca& cob, const QTemporaryDir& pasta,
                   TLayoutArquivo layout = laCNAB240) {
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.NumeroArquivo = 7;
    cob.DataArquivo = data_hora(QDateTime(QDate(2024, 3, 1), QTime(8, 30, 15)));
    cob.LayoutArquivo = layout;
    cob.TipoMovimento = tmRemessa;
}

TEST(Banco399Remessa, RegistrosEContagensPorNumeroDeTitulos) {
    for (const int titulos : {1, 2}) {
        SCOPED_TRACE(titulos);
        QTemporaryDir pasta;
        TgbCobranca cob;
        h399_cobranca(cob, pasta);
        for (int i = 0; i < titulos; ++i) {
            TgbTitulo t;
            h399_preenche(t, i);
            t.Cedente.TipoInscricao = tiOutro;
            h399_adiciona(cob, t);
        }
        ASSERT_TRUE(cob.GeraArquivoRemessa());
        const H399Lido l = h399_le(cob.NomeArquivo);
        ASSERT_EQ(l.codigo, 0) << l.erros.toStdString();
        ASSERT_EQ(l.registros.size(), 3 * titulos + 4);

        const auto h = l.de("header_arquivo"), hl = l.de("header_lote");
        ASSERT_EQ(h.size(), 1u);
        ASSERT_EQ(hl.size(), 1u);
        EXPECT_EQ(h399_campo(h[0], "tipo_inscricao_cedente"), QStringLiteral("3"));
        EXPECT_EQ(h399_campo(hl[0], "tipo_inscricao_cedente"), QStringLiteral("3"));
        EXPECT_EQ(h399_campo(h[0], "cpf_cnpj_cedente"), QStringLiteral("12345678000195"));
        EXPECT_EQ(h399_campo(hl[0], "cpf_cnpj_cedente"), QStringLiteral("012345678000195"));
        EXPECT_EQ(h399_campo(h[0], "codigo_cedente"), QStringLiteral("0000001234567"));
        EXPECT_EQ(h399_campo(h[0], "conta") + h399_campo(h[0], "digito_conta"),
                  QStringLiteral("00000009876507"));
        EXPECT_EQ(h399_campo(h[0], "nome_cedente").trimmed(),
                  QStringLiteral("ZENTORIX COMERCIO LTDA"));
        EXPECT_EQ(h399_campo(h[0], "data_geracao") + h399_campo(h[0], "hora_geracao"),
                  QStringLiteral("01032024083015"));
        EXPECT_EQ(h399_campo(h[0], "numero_arquivo"), QStringLiteral("000007"));
        EXPECT_EQ(h399_campo(hl[0], "numero_remessa") + h399_campo(hl[0], "data_gravacao"),
                  QStringLiteral("0000000701032024"));

        const auto p = l.de("segmento_P"), q = l.de("segmento_Q"), r = l.de("segmento_R");
        ASSERT_EQ(static_cast<int>(p.size()), titulos);
        ASSERT_EQ(static_cast<int>(q.size()), titulos);
        ASSERT_EQ(static_cast<int>(r.size()), titulos);
        for (int i = 0; i < titulos; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(h399_campo(p[k], "sequencial"),
                      QStringLiteral("%1").arg(3 * i + 1, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(h399_campo(q[k], "sequencial"),
                      QStringLiteral("%1").arg(3 * i + 2, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(h399_campo(r[k], "sequencial"),
                      QStringLiteral("%1").arg(3 * i + 3, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(h399_campo(p[k], "valor_titulo"),
                      QStringLiteral("%1").arg(10000 + 1000 * i, 15, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(h399_campo(q[0], "nome_sacado").trimmed(), QStringLiteral("JOSE DA CONCEICAO 1"));
        EXPECT_EQ(h399_campo(q[0], "endereco_sacado").trimmed(),
                  QStringLiteral("RUA SAO JOAO 100 SALA 2"));
        EXPECT_EQ(h399_campo(q[0], "cep_sacado") + h399_campo(q[0], "uf_sacado"),
                  QStringLiteral("89140000SC"));
        EXPECT_EQ(h399_campo(l.de("trailer_lote")[0], "quantidade_registros"),
                  QStringLiteral("%1").arg(3 * titulos + 2, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(h399_campo(l.de("trailer_arquivo")[0], "quantidade_registros"),
                  QStringLiteral("%1").arg(3 * titulos + 4, 6, 10, QLatin1Char('0')));
    }
}

// One title per case in one file; each case sets what it shows and names the fields it expects.
struct H399Campo {
    const char* nome;
    std::function<void(TgbTitulo&)> ajusta;
    std::map<std::string, const char*> p, q, r;  // field -> text, per segment
};

const std::vector<H399Campo>& h399_campos() {
    static const std::vector<H399Campo> casos = {
        {"protesto 5 dias",
         [](TgbTitulo& t) { t.DataProtesto = h399_dia(15, 3, 2024); },
         {{"codigo_protesto", "2"}, {"dias_protesto", "05"}},
         {},
         {}},
        {"protesto 6 dias",
         [](TgbTitulo& t) { t.DataProtesto = h399_dia(16, 3, 2024); },
         {{"codigo_protesto", "1"}, {"dias_protesto", "06"}},
         {},
         {}},
        {"protesto 99 dias",
         [](TgbTitulo& t) { t.DataProtesto = t.DataVencimento + 99; },
         {{"codigo_protesto", "1"}, {"dias_protesto", "99"}},
         {},
         {}},
        {"sem protesto",
         [](TgbTitulo&) {},
         {{"codigo_protesto", "3"},
          {"dias_protesto", "00"},
          {"codigo_baixa", "2"},
          {"dias_baixa", "000"},
          {"codigo_juros", "0"},
          {"valor_juros", "000000000000000"},
          {"especie", "02"},
          {"aceite", "N"},
          {"emissao_distribuicao", "22"},
          {"carteira", "1"},
          {"codigo_movimento", "01"}},
         {{"tipo_inscricao_sacado", "1"}, {"codigo_movimento", "01"}},
         {{"codigo_multa", "0"}, {"data_multa", "00000000"}, {"valor_multa", "000000000000000"}}},
        {"baixa 30 dias",
         [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento + 30; },
         {{"codigo_baixa", "1"}, {"dias_baixa", "030"}},
         {},
         {}},
        {"juros sem data",
         [](TgbTitulo& t) { t.ValorMoraJuros = kUmReal + 5000; },
         {{"codigo_juros", "1"}, {"data_juros", "00000000"}, {"valor_juros", "000000000000150"}},
         {},
         {}},
        {"juros com data",
         [](TgbTitulo& t) {
             t.ValorMoraJuros = 300;  // 0.03
             t.DataMoraJuros = h399_dia(11, 3, 2024);
         },
         {{"codigo_juros", "1"}, {"data_juros", "11032024"}, {"valor_juros", "000000000000003"}},
         {},
         {}},
        {"desconto",
         [](TgbTitulo& t) {
             t.ValorDesconto = 5 * kUmReal;
             t.DataDesconto = h399_dia(5, 3, 2024);
         },
         {{"codigo_desconto", "1"},
          {"data_desconto", "05032024"},
          {"valor_desconto", "000000000000500"}},
         {},
         {}},
        {"multa no fim do mes",
         [](TgbTitulo& t) {
             t.DataVencimento = h399_dia(31, 1, 2024);
             t.ValorMulta = 2 * kUmReal + 5000;
         },
         {},
         {},
         {{"codigo_multa", "1"}, {"data_multa", "01022024"}, {"valor_multa", "000000000000250"}}},
        // More than two places still goes out as whole cents.
        {"multa com milesimos",
         [](TgbTitulo& t) { t.ValorMulta = 2 * kUmReal + 5550; },
         {},
         {},
         {{"codigo_multa", "1"}, {"data_multa", "11032024"}, {"valor_multa", "000000000000256"}}},
        {"dispensar juros",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; },
         {{"codigo_movimento", "31"}},
         {{"codigo_movimento", "31"}},
         {{"codigo_movimento", "31"}}},
        {"alterar sacado",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; },
         {{"codigo_movimento", "31"}},
         {},
         {}},
        {"baixar",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
         {{"codigo_movimento", "02"}},
         {},
         {}},
        {"protestar",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; },
         {{"codigo_movimento", "09"}},
         {},
         {}},
        {"recibo",
         [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; },
         {{"especie", "17"}},
         {},
         {}},
        {"aluguel",
         [](TgbTitulo& t) { t.EspecieDocumento = edAluguel; },
         {{"especie", "99"}},
         {},
         {}},
        {"aceite", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, {{"aceite", "A"}}, {}, {}},
        {"banco reemite",
         [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoReemite; },
         {{"emissao_distribuicao", "41"}},
         {},
         {}},
        {"banco emite",
         [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoEmite; },
         {{"emissao_distribuicao", "11"}},
         {},
         {}},
        {"sacado outro",
         [](TgbTitulo& t) {
             t.Sacado.TipoInscricao = tiOutro;
             t.Sacado.Endereco.CEP = QStringLiteral("1234567");
             t.Sacado.Endereco.Estado = QStringLiteral("P");
         },
         {},
         {{"tipo_inscricao_sacado", "9"}, {"cep_sacado", "12345670"}, {"uf_sacado", " P"}},
         {}},
        {"sacado empresa",
         [](TgbTitulo& t) {
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
         },
         {},
         {{"tipo_inscricao_sacado", "2"}, {"cpf_cnpj_sacado", "011222333000181"}},
         {}},
        // The ten digits the barcode carries, with their digit: '1234567800' would give 8.
        {"nosso numero",
         [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("678"); },
         {{"nosso_numero", "1234500678"}, {"digito_nosso_numero", "6"}},
         {},
         {}},
    };
    return casos;
}

TEST(Banco399Remessa, CamposDeCadaTituloLidosPeloLeitor) {
    QTemporaryDir pasta;
    TgbCobranca cob;
    h399_cobranca(cob, pasta);
    const auto& casos = h399_campos();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        TgbTitulo t;
        h399_preenche(t, static_cast<int>(i));
        casos[i].ajusta(t);
        h399_adiciona(cob, t);
    }
    ASSERT_TRUE(cob.GeraArquivoRemessa());
    const H399Lido l = h399_le(cob.NomeArquivo);
    ASSERT_EQ(l.codigo, 0) << l.erros.toStdString();
    const auto p = l.de("segmento_P"), q = l.de("segmento_Q"), r = l.de("segmento_R");
    ASSERT_EQ(p.size(), casos.size());
    ASSERT_EQ(q.size(), casos.size());
    ASSERT_EQ(r.size(), casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const auto confere = [](const QJsonObject& lido,
                                const std::map<std::string, const char*>& esperado) {
            for (const auto& [campo, valor] : esperado)
                EXPECT_EQ(h399_campo(lido, campo.c_str()), QString::fromLatin1(valor)) << campo;
        };
        confere(p[i], casos[i].p);
        confere(q[i], casos[i].q);
        confere(r[i], casos[i].r);
    }
}

struct H399Recusa {
    const char* nome;
    std::function<void(TgbTitulo&)> ajusta;
    int titulo;  // which of two titles is changed
    const char* mensagem;
};

const std::vector<H399Recusa>& h399_recusas() {
    static const std::vector<H399Recusa> casos = {
        // 100 days would go out as "00" in two digits.
        {"protesto de 100 dias", [](TgbTitulo& t) { t.DataProtesto = t.DataVencimento + 100; }, 1,
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 679"},
        {"baixa de 1000 dias", [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento + 1000; }, 1,
         "Prazo para baixa inválido: a baixa deve ser de até 999 dias após o vencimento - "
         "Nosso número: 679"},
        {"debito em conta", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; }, 0,
         "Ocorrência inválida em remessa - Nosso número: 678"},
        {"outras ocorrencias",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 1,
         "Ocorrência inválida em remessa - Nosso número: 679"},
        {"titulo de outro banco",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001")); }, 1,
         "O título (Nosso Número: 679) não pertence ao banco 399 (HSBC)"},
        {"nosso numero de seis digitos",
         [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("100679"); }, 1,
         "O título (Nosso Número: 100679, convênio 12345) não cabe no nosso número do HSBC: "
         "convênio e "
         "nosso número devem ter até 5 dígitos cada"},
        {"multa negativa", [](TgbTitulo& t) { t.ValorMulta = -kUmReal; }, 1,
         "Valor negativo em remessa - Nosso número: 679"},
    };
    return casos;
}

TEST(Banco399Remessa, RecusaSemGravarArquivo) {
    for (const H399Recusa& c : h399_recusas()) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        TgbCobranca cob;
        h399_cobranca(cob, pasta);
        for (int i = 0; i < 2; ++i) {
            TgbTitulo t;
            h399_preenche(t, i);
            if (i == c.titulo)
                c.ajusta(t);
            h399_adiciona(cob, t);
        }
        try {
            cob.GeraArquivoRemessa();
            ADD_FAILURE() << "remittance written";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(QDir(pasta.path()).isEmpty(QDir::Files | QDir::Hidden));
    }
}

TEST(Banco399Remessa, SoCnab240ESemLeituraDeRetorno) {
    for (const TLayoutArquivo layout : {laCNAB400, laOutro}) {
        QTemporaryDir pasta;
        TgbCobranca cob;
        h399_cobranca(cob, pasta, layout);
        TgbTitulo t;
        h399_preenche(t);
        h399_adiciona(cob, t);
        try {
            cob.GeraArquivoRemessa();
            ADD_FAILURE() << "a CNAB 400 or layout-less file was written";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(),
                      layout == laOutro
                          ? QStringLiteral("Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 399 (HSBC).")
                          : QStringLiteral("A geração de arquivo remessa no layout CNAB 400 não está disponível para o "
                                           "banco 399 (HSBC). Escolha um layout que o banco aceite."));
        }
        EXPECT_FALSE(QFile::exists(cob.NomeArquivo));
    }
    TgbCobranca vazia;
    vazia.LayoutArquivo = laCNAB240;
    QStringList linhas{QStringLiteral("x")};
    try {
        TgbBanco399().GerarRemessa(vazia, linhas);
        ADD_FAILURE() << "empty remittance";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não há títulos para gerar remessa"));
    }
    TgbCobranca ret;
    try {
        ret.LerRetorno(QStringLiteral("399"), {QString(240, u'0')});
        ADD_FAILURE() << "return read";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("A leitura de arquivo retorno para o banco 399 não está disponível"));
    }
}

// ---------------------------------------------------------------- the bank's side

TEST(Banco399IdaVolta, RemessaDeDezTitulosAceitaPeloBanco) {
    QTemporaryDir pasta, banco;
    TgbCobranca cob;
    h399_cobranca(cob, pasta);
    for (int i = 0; i < 10; ++i) {
        TgbTitulo t;
        h399_preenche(t, i * 1111);  // own numbers 678 to 10677: every length up to five digits
        t.NossoNumero = QString::number(678 + i * 1111);
        if (i == 1) {
            t.DataProtesto = t.DataVencimento + 3;
            t.ValorMulta = 2 * kUmReal;
            t.ValorMoraJuros = 1500;
        }
        if (i == 2)
            t.DataBaixa = t.DataVencimento + 60;
        h399_adiciona(cob, t);
    }
    ASSERT_TRUE(cob.GeraArquivoRemessa());
    const H399Lido l = h399_le(cob.NomeArquivo);
    ASSERT_EQ(l.codigo, 0) << l.erros.toStdString();
    EXPECT_EQ(l.registros.size(), 34);

    const auto aceito = test::roda_python(
        "tools/bank_simulator/simulador_banco.py",
        {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("399"),
         QStringLiteral("--estado"), banco.path(), cob.NomeArquivo});
    ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();
    const QJsonArray aceitos =
        QJsonDocument::fromJson(aceito.saida).object().value(QStringLiteral("aceitos")).toArray();
    ASSERT_EQ(aceitos.size(), 10);
    EXPECT_EQ(aceitos.at(0).toString(), QStringLiteral("12345006786"));
}

// ---------------------------------------------------------------- printed boleto

TEST(Banco399Boleto, PdfComBarrasLidasPeloZbarimg) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TgbTitulo t;
    h399_preenche(t);
    t.Convenio = QStringLiteral("345");  // the printed boleto fills it to five digits
    QString lido;
    ASSERT_NO_FATAL_FAILURE(test::le_barras_boleto(t, pasta.path(), lido));
    ASSERT_EQ(lido.size(), 44);
    EXPECT_EQ(lido.left(4), QStringLiteral("3999"));
    // Convenio '00345', own number '00678' and their digit, then agency, account and "001".
    EXPECT_EQ(lido.mid(19), QStringLiteral("0034500678") + t.CalculaDigitoNossoNumero() +
                                QStringLiteral("123498765"
                                               "07"
                                               "001"));
}

}  // namespace
}  // namespace zx
