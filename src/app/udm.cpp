#include "app/udm.h"

#include "app/sessao.h"

#include "common/aviso_modo_atualizacao.h"
#include "common/conexao_banco.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/credentials.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"

#include <QByteArray>

namespace zx {
namespace {

QString base64(const std::string& texto) {
    return QString::fromLatin1(QByteArray::fromStdString(texto).toBase64());
}

std::string decodifica(const QString& base64Texto) {
    return QByteArray::fromBase64(base64Texto.toLatin1()).toStdString();
}

db::ConnectionParams parametros(const QString& arquivo) {
    db::ConnectionParams p;
    p.database = monta_caminho_banco_dados(arquivo).toStdString();
    p.user = decodifica(usuario_banco_base64);
    p.password = decodifica(senha_banco_base64);
    p.charset = "WIN1252";
    p.dialect = 3;
    return p;
}

// Read committed, record version, no wait: a locked row is reported at once.
constexpr db::TransactionOptions kLeituraConfirmada{};

}  // namespace

Tdm::Tdm()
    : trgeral(Relatorios, kLeituraConfirmada),
      trconsulta(Firebird,
                 db::TransactionOptions{db::Isolation::ReadCommitted, true, false, 0, true}) {
    Firebird.defaultTransaction().setOptions(kLeituraConfirmada);
    Historico_Sistema.defaultTransaction().setOptions(kLeituraConfirmada);
    criaGradesTemporarias();
    preparaConsultasSessao();
    preparaNotaVenda();
    preparaMovimentos();
    preparaVendas();
}

void Tdm::preparaConsultasSessao() {
    prepara_linhas_sessao(dspempresa, qryempresa, dspparametro_sistema, qryparametro_sistema,
                          dspusuario_sistema, qryusuario_sistema);
    qryempresa.afterOpen = [](db::ClientDataSet&) {
        if (ao_abrir_empresa) {
            ao_abrir_empresa();
        }
    };
    dspsoftware_house.setSql(
        "SELECT CNPJ, NOME, PESSOA_CONTATO, FONE, EMAIL FROM CAD_SOFTWARE_HOUSE");
    qrysoftware_house.setProvider(&dspsoftware_house);
    dspcidade.setSql(
        "SELECT C.*, A.CODIGO_ESTADO_IBGE FROM CAD_CIDADE C "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO A ON A.ESTADO = C.ESTADO "
        "WHERE C.CADASTRO = :CADASTRO");
    qrycidade.setProvider(&dspcidade);
}

Tdm::~Tdm() {
    // The audit trail must not outlive the connection it writes through.
    if (conexao_historico_sistema() == &Historico_Sistema) {
        configura_historico_sistema(nullptr);
    }
    if (dm == this) {
        dm = nullptr;
    }
    if (limbo_registrado_) {
        db::setLimboHandler({});
    }
}

void Tdm::DataModuleCreate() {
    modo_atualizacao_ativo = false;
    modo_atualizacao_desta_estacao = false;
    const db::Credentials credenciais = db::loadCredentials();
    usuario_banco_base64 = base64(credenciais.user);
    senha_banco_base64 = base64(credenciais.password);
    falha_conexao_servidor = false;
    erro_conexao_servidor.clear();

    Firebird.disconnect();
    Historico_Sistema.disconnect();
    Relatorios.disconnect();

    // Each step stops the set-up at its first failure: the later connections stay unconfigured.
    try {
        conecta(parametros(QStringLiteral("DADOS.FDB")),
                parametros(QStringLiteral("HISTORICO_SISTEMA.FDB")),
                modo_off_line ? Abertura::Nenhuma : Abertura::Imediata);
    } catch (const db::Error& e) {
        falha_conexao_servidor = true;
        erro_conexao_servidor = e.message() + QStringLiteral("\r\r");
        return;
    }
    avisa_modo_atualizacao(Firebird);
}

void Tdm::conecta(const db::ConnectionParams& dados, const db::ConnectionParams& historico,
                  Abertura abertura) {
    const auto abre = [abertura](db::Connection& c, bool principal) {
        if (abertura == Abertura::Imediata || (principal && abertura == Abertura::SobDemanda)) {
            c.connect();
        } else if (abertura == Abertura::SobDemanda) {
            c.connectOnFirstUse();
        }
    };
    Historico_Sistema.setOnAttach({});
    Firebird.setParams(dados);
    abre(Firebird, true);
    Historico_Sistema.setParams(historico);
    abre(Historico_Sistema, false);
    Relatorios.setParams(dados);
    abre(Relatorios, false);
    configura_historico_sistema(&Historico_Sistema);
    if (abertura != Abertura::Nenhuma) {
        resolvePendencias(abertura);
    }
}

void Tdm::resolvePendencias(Abertura abertura) {
    // A save killed between its two commits left its parts prepared: settled before anything
    // reads the rows they hold.
    const auto resolve = [this] {
        try {
            db::resolveLimbo({&Firebird, &Historico_Sistema});
        } catch (const db::Error& e) {
            grava_log_erro(e.message());
        }
    };
    // Also whenever a read or write meets such a part later (another workstation's save killed
    // after this one started): settled there, not left until some workstation starts again.
    db::setLimboHandler([this](db::Connection& c) {
        // Any attachment to either database: windows with connections of their own too.
        const std::string& banco = c.params().database;
        if (banco == Firebird.params().database || banco == Historico_Sistema.params().database) {
            db::resolveLimbo({&Firebird, &Historico_Sistema});
            return true;
        }
        return false;
    });
    limbo_registrado_ = true;
    bool agora = abertura == Abertura::Imediata;
    try {
        // The main database cannot wait for the audit one's first use.
        agora = agora || db::hasLimbo(Firebird);
    } catch (const db::Error& e) {
        grava_log_erro(e.message());
    }
    if (agora) {
        resolve();
    } else {
        Historico_Sistema.setOnAttach(resolve);
    }
}

}  // namespace zx
