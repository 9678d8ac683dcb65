#include "app/sessao.h"

#include "app/udm.h"
#include "common/configuracao_inicial.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/error.h"

#include <QFileInfo>

namespace zx {
namespace {

// Column of the company row that selects the company's own parameter row ("2"); row 1 otherwise.
const char* const kParametroPorEmpresa = "USA_PARAMETRO_SISTEMA_EMPRESA";

void reabre(db::ClientDataSet& ds) {
    ds.close();
    ds.open();
}

int linha_parametro() {
    db::Field* f = dm->qryempresa.findField(kParametroPorEmpresa);
    return f && f->asString() == QLatin1String("2") ? empresa_atual : 1;
}

void reabre_parametro_sistema() {
    dm->dspparametro_sistema.param("CADASTRO") = linha_parametro();
    reabre(dm->qryparametro_sistema);
}

void reabre_usuario() {
    dm->dspusuario_sistema.param("EMPRESA") = empresa_atual;
    dm->dspusuario_sistema.param("CADASTRO") = usuario_logado;
    reabre(dm->qryusuario_sistema);
}

void reabre_software_house() {
    dm->qrysoftware_house.close();
    // A later update creates the table; until then the banner shows the program's own contact.
    if (verifica_tabela_existe(dm->Firebird, QStringLiteral("CAD_SOFTWARE_HOUSE"))) {
        dm->qrysoftware_house.open();
    }
}

}  // namespace

void carrega_dados_sessao() {
    if (modo_off_line || falha_conexao_servidor) {
        return;  // the cash-register module serves the login state
    }
    try {
        dm->dspempresa.param("CADASTRO") = empresa_atual;
        reabre(dm->qryempresa);
    } catch (const db::Error& e) {
        mostra_mensagem(
            QStringLiteral("Erro ao abrir as configurações do sistema: \n\n") + e.message(), true);
    }
    reabre_software_house();
    reabre_parametro_sistema();
    reabre_usuario();
    if (!dm->qryusuario_sistema.isEmpty()) {
        fantasia_empresa = dm->qryusuario_sistema.fieldByName("FANTASIA_EMPRESA").asString();
        login_usuario = dm->qryusuario_sistema.fieldByName("LOGIN").asString();
        nome_usuario_logado = dm->qryusuario_sistema.fieldByName("NOME").asString();
    }
    const db::Field* papel = dm->qryempresa.isEmpty()
                                 ? nullptr
                                 : dm->qryempresa.findField("TIPO_PAPEL_PADRAO_IMPRESSORA");
    if (papel && papel->asString() == QLatin1String("Carta")) {
        papel_relatorio_codigo = 1;
        papel_relatorio_tipo = QLatin1Char('S');
    } else {
        papel_relatorio_codigo = 9;
        papel_relatorio_tipo = QLatin1Char('4');
    }
}

void carrega_dados_sessao_frente_caixa() {
    // The cash-register data module comes with the point of sale; an ordinary workstation
    // (usa_impressora_fiscal "Nao") has nothing to load here.
}

bool reconecta_banco_servidor() {
    if (falha_conexao_servidor ||
        QFileInfo::exists(
            junta_caminho(diretorio_servidor, QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line")))) {
        return false;
    }
    try {
        dm->Firebird.disconnect();
        dm->Firebird.connect();
        dm->dspempresa.param("CADASTRO") = empresa_atual;
        reabre(dm->qryempresa);
        reabre_software_house();
        reabre_parametro_sistema();
        reabre_usuario();
    } catch (const db::Error&) {
        return false;
    }
    modo_off_line = false;
    return true;
}

bool verifica_parametro_empresa(const QString& coluna) {
    const std::string nome = coluna.toUpper().toStdString();
    if (dm && dm->qryempresa.active()) {
        if (const db::Field* f = dm->qryempresa.findField(nome)) {
            return f->asString() == QLatin1String("2");
        }
    }
    mostra_mensagem(QStringLiteral("Erro: O campo \"") + coluna +
                    QStringLiteral("\" não foi encontrado na qryempresa ou qryempresa_compra."));
    return false;
}

QString obtem_cnpj_empresa_numeros() {
    const db::Field* f = dm->qryempresa.findField("CNPJ_CPF");
    return f ? somente_numeros(f->asString()) : QString();
}

QString obtem_cnpj_empresa_formatado() {
    return formata_cnpj(obtem_cnpj_empresa_numeros());
}

bool verifica_simples_nacional() {
    const db::Field* f = dm->qryempresa.findField("REGIME_TRIBUTARIO_NOTA_VENDA");
    return f && f->asInteger() == 1;
}

}  // namespace zx
