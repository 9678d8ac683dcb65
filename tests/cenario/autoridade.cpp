#include "cenario/autoridade.h"
#include "cenario/estacao_autoridade.h"
#include "cenario/estacao_transporte.h"

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/udm.h"
#include "platform/net/simulador_teste.h"
#include "support/janela_teste.h"
#include "support/schemas.h"
#include "transport/fixture_gera_cte.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <utility>
#include <vector>

namespace zx::test::cenario {
namespace {

// The folders the simulator and the certificate fixtures read, when the test's environment
// does not name them (the scenario's ctest entries set their own environment).
void ambientePadrao(const char* nome, const char* valor) {
    if (qEnvironmentVariableIsEmpty(nome)) {
        qputenv(nome, valor);
    }
}

}  // namespace

Autoridade::Autoridade(const QString& agenda, const QString& pasta) {
    ambientePadrao("ZX_SOURCE_DIR", ZX_CENARIO_FONTE);
    ambientePadrao("ZX_SCHEMAS_DIR", ZX_CENARIO_SCHEMAS);
    std::vector<std::string> args{"--schemas-cte",      pastaSchemas("cte-3.00a"),
                                  "--schemas-cte-dist", pastaSchemas("cte-3.00"),
                                  "--schemas-mdfe",     pastaSchemas("mdfe-3.00")};
    if (!agenda.isEmpty()) {
        QDir().mkpath(pasta);
        fim_ = pasta + QStringLiteral("/autoridade_de_volta");
        diario_ = pasta + QStringLiteral("/autoridade_agenda.txt");
        // Each slow reply takes a few seconds, well inside the components' time-out.
        args.insert(args.end(),
                    {"--agenda", agenda.toStdString(), "--agenda-fim", fim_.toStdString(),
                     "--agenda-diario", diario_.toStdString(), "--atraso", "3"});
    }
    sim_ = std::make_unique<net::teste::Simulador>(args);
    const std::string base = sim_->Url("/ws/");
    ambiente_ =
        std::make_unique<fiscal::teste_config::AmbienteFiscal>(net::teste::ServicosNFe(base));
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
        << servicos_cte_teste(base);
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
        << servicos_mdfe_teste(base);
    ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                      QString::fromStdString(net::teste::Simulador::ArquivoCA()));
    // The security settings (ZX_SECURITY_SETTINGS, set by the environment above) and the program
    // folder are the workstations' too: one certificate store for the company, as on a share.
    qputenv(kProgramaFiscal, ambiente_->programa.toLocal8Bit());
    qputenv(kPastaServidor, pasta.toLocal8Bit());
    QDir().mkpath(pasta);
}

Autoridade::~Autoridade() {
    qunsetenv(kProgramaFiscal);
    qunsetenv(kPastaServidor);
    ambiente_.reset();
    sim_.reset();
}

const std::string& Autoridade::certificado() const {
    return ambiente_->serie_empresa;
}

void Autoridade::encerraRecusa() {
    if (!fim_.isEmpty()) {
        QFile(fim_).open(QIODevice::WriteOnly);
    }
}

QString Autoridade::agenda() const {
    QFile f(diario_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void semeiaAutoridade(const Autoridade& a) {
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3550308, "
             "'SAO PAULO', 'SP', 1058)",
             "UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'",
             "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
             "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')",
             "UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'VENDA DE MERCADORIA', "
             "DESCRICAO_NOTA_FISCAL = 'VENDA' "
             "WHERE EMPRESA = 1 AND CADASTRO = '5102'",
             // The technical responsible every NF-e names: the row as shipped holds a placeholder
             // CNPJ, which the schema refuses.
             "UPDATE CAD_SOFTWARE_HOUSE SET CNPJ = '11.444.777/0001-61'",
             // The counter's customers in the company's town, as an NF-e names them.
             "UPDATE CAD_PESSOA SET CIDADE = 3550308, CEP = '01001-000' WHERE CADASTRO IN (1, 12)",
             // Sold at their list price, by the unit.
             "UPDATE CAD_PRODUTO SET UNIDADE = 'UN', PRECO_VENDA = 12.5 WHERE EMPRESA = 1 AND "
             "CADASTRO = 1",
             "UPDATE CAD_PRODUTO SET UNIDADE = 'UN', PRECO_VENDA = 4.9 WHERE EMPRESA = 1 AND "
             "CADASTRO = 3",
         }) {
        dm->Firebird.execute(sql);
    }
    // The company as the authority knows it, issuing in homologation with the test certificate.
    dm->Firebird.execute(
        "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', INSCRICAO_ESTADUAL = "
        "'110.042.490.114', "
        "NOME = 'EMPRESA DE TESTE LTDA', FANTASIA = 'EMPRESA TESTE', ENDERECO = 'RUA UM', NUMERO = "
        "100, "
        "BAIRRO = 'CENTRO', CIDADE = 3550308, NOME_CIDADE = 'SAO PAULO', CEP = '01001-000', "
        "FONE_01 = '(11) 3333-4444', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
        "QUANTIDADE_NOTAS_LOTE = 50, CERTIFICADO_DIGITAL_NFE = '" +
        a.certificado() + "' WHERE CADASTRO = 1");
    direitosAdministrador(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"), true, true,
                          true);
    semeiaTransporte();
}

}  // namespace zx::test::cenario
