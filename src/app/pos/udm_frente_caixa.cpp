#include "app/pos/udm_frente_caixa.h"

#include "common/uglobal.h"
#include "platform/db/transaction.h"

#include <QByteArray>
#include <QDir>

namespace zx {

QString caminho_banco_frente_caixa() {
    return QDir(diretorio_programa).filePath(QStringLiteral("Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
}

Tdm_frente_caixa::Tdm_frente_caixa() {
    // Read committed, record version, no wait, as on the server.
    Firebird.defaultTransaction().setOptions(db::TransactionOptions{});
    dspempresa.setSql("SELECT E.* FROM CAD_EMPRESA E WHERE E.CADASTRO = :CADASTRO");
    qryempresa.setProvider(&dspempresa);
    dspparametro_sistema.setSql("SELECT P.* FROM PARAMETRO_SISTEMA P WHERE P.CADASTRO = :CADASTRO");
    qryparametro_sistema.setProvider(&dspparametro_sistema);
    dspusuario_sistema.setSql(
        "SELECT U.*, E.NOME NOME_EMPRESA, D.DESCRICAO DESCRICAO_DEPARTAMENTO_EMPRESA "
        "FROM CAD_USUARIO_SISTEMA U "
        "LEFT OUTER JOIN CAD_EMPRESA E ON E.CADASTRO = U.EMPRESA "
        "LEFT OUTER JOIN CAD_DEPARTAMENTO_EMPRESA D "
        "ON D.EMPRESA = U.EMPRESA AND D.CADASTRO = U.DEPARTAMENTO_EMPRESA "
        "WHERE U.EMPRESA = :EMPRESA AND U.CADASTRO = :CADASTRO");
    qryusuario_sistema.setProvider(&dspusuario_sistema);
    CAD_FRENTE_CAIXA.setSql(
        "SELECT F.*, C.DESCRICAO DESCRICAO_CONTA FROM CAD_FRENTE_CAIXA F "
        "LEFT OUTER JOIN CAD_CONTA C ON C.EMPRESA = F.EMPRESA AND C.CADASTRO = F.CONTA "
        "WHERE F.EMPRESA = :EMPRESA AND F.CADASTRO = :CADASTRO");
    cdsfrente_caixa.setProvider(&CAD_FRENTE_CAIXA);
}

Tdm_frente_caixa::~Tdm_frente_caixa() {
    if (dm_frente_caixa == this) {
        dm_frente_caixa = nullptr;
    }
}

void Tdm_frente_caixa::DataModuleCreate() {
    if (usa_impressora_fiscal != QLatin1String("Sim")) {
        return;
    }
    Firebird.disconnect();
    db::ConnectionParams p;
    p.database = QDir::toNativeSeparators(caminho_banco_frente_caixa()).toStdString();
    p.user = QByteArray::fromBase64(usuario_banco_base64.toLatin1()).toStdString();
    p.password = QByteArray::fromBase64(senha_banco_base64.toLatin1()).toStdString();
    p.charset = "WIN1252";
    p.dialect = 3;
    Firebird.setParams(p);
    Firebird.connect();
}

}  // namespace zx
