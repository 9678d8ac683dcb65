#include "fiscal/config/autenticidade_documento.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "app/usenha_prevencao.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"

#include <optional>

namespace zx::fiscal {

QString pasta_autoridades_confiaveis() {
    const QString env = qEnvironmentVariable("ZX_TRUSTED_ROOTS");
    if (!env.isEmpty()) {
        return env;
    }
    const QString arquivo = arquivoSeguranca();
    const QString pasta = QSettings(arquivo, QSettings::IniFormat)
                              .value(QStringLiteral("Documentos/AutoridadesConfiaveis"))
                              .toString()
                              .trimmed();
    return pasta.isEmpty()
               ? QFileInfo(arquivo).absolutePath() + QStringLiteral("/autoridades-confiaveis")
               : pasta;
}

namespace {

// What the authority answered about a key: its situation and the digest it authorised.
struct RespostaAutoridade {
    int cStat = 0;
    std::string xMotivo;
    std::string digVal;
};

// The key's situation, asked where the company's certificate for the model and the services are
// set; nothing when they are not, or when the authority cannot be reached (the document then
// stands on its signature and protocol).
std::optional<RespostaAutoridade> consulta_autoridade(const TVerificacaoAssinatura& v) {
    const std::string modelo = v.Chave.size() == 44 ? v.Chave.substr(20, 2) : std::string();
    const TdfeTipoAmbiente ambiente = v.Ambiente == "1" ? taProducao : taHomologacao;
    try {
        if (modelo == "55") {
            TZxNFe nfe;
            if (!configura_consulta_nfe(nfe, ambiente)) {
                return std::nullopt;
            }
            TNFeConsulta& c = nfe.WebServices().Consulta;
            c.DefineNFeChave(v.Chave);
            // A situation other than authorised is an answer too: only no answer is none.
            c.Executa();
            if (c.cStat == 0) {
                return std::nullopt;
            }
            return RespostaAutoridade{c.cStat, c.xMotivo, c.protNFe->digVal};
        }
        if (modelo == "57") {
            cte::TZxCTe cte;
            if (!configura_consulta_cte(cte, ambiente)) {
                return std::nullopt;
            }
            cte::TCTeConsulta& c = *cte.WebServices().Consulta;
            c.DefineCTeChave(v.Chave);
            c.Executa();
            if (c.cStat == 0) {
                return std::nullopt;
            }
            return RespostaAutoridade{c.cStat, c.xMotivo, c.protCTe.digVal};
        }
    } catch (const std::exception&) {
        // Unreachable or unanswered: the local checks stand alone.
    }
    return std::nullopt;
}

}  // namespace

TVerificacaoAssinatura verifica_documento_externo(std::string_view xml, bool exige_protocolo) {
    TVerificacaoAssinatura v = VerificaAutenticidadeDFe(
        xml, pasta_autoridades_confiaveis().toStdString(), exige_protocolo);
    if (!v.Verificada()) {
        return v;
    }
    const std::optional<RespostaAutoridade> r = consulta_autoridade(v);
    if (!r) {
        return v;
    }
    // Authorised (100, or 150 out of time) and of this very digest; anything else the authority
    // says (unknown, cancelled, denied, another digest) outweighs the file.
    if (r->cStat != 100 && r->cStat != 150) {
        v.Situacao = saProtocoloNaoConfere;
        v.Motivo =
            "a SEFAZ não confirma a autorização: " + std::to_string(r->cStat) + " - " + r->xMotivo;
    } else if (r->digVal.empty() ||
               !ConfereProtocoloDFe({}, v.DigestValue, {}, r->digVal).empty()) {
        v.Situacao = saProtocoloNaoConfere;
        v.Motivo = "o DigestValue que a SEFAZ autorizou não é o do documento assinado";
    }
    return v;
}

QString motivo_documento_externo(const TVerificacaoAssinatura& v, const char* documento) {
    return QStringLiteral("a Assinatura Digital d") + QString::fromUtf8(documento) +
           QStringLiteral(" não Confere (") +
           (v.Motivo.empty() ? QStringLiteral("não verificada")
                             : QString::fromStdString(v.Motivo)) +
           QStringLiteral(")");
}

QString aviso_grupos_nao_guardados(const std::vector<std::string>& grupos,
                                   const QString& arquivo) {
    if (grupos.empty()) {
        return {};
    }
    QStringList nomes;
    for (const std::string& g : grupos) {
        nomes << QString::fromStdString(g);
    }
    return QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
           QStringLiteral(" traz grupos que o sistema não guarda e que não foram importados: ") +
           nomes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace zx::fiscal
