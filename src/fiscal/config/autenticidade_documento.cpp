#include "fiscal/config/autenticidade_documento.h"

#include <QFileInfo>
#include <QSettings>

#include "app/usenha_prevencao.h"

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
    return pasta.isEmpty() ? QFileInfo(arquivo).absolutePath() + QStringLiteral("/autoridades-confiaveis") : pasta;
}

TVerificacaoAssinatura verifica_documento_externo(std::string_view xml, bool exige_protocolo) {
    return VerificaAutenticidadeDFe(xml, pasta_autoridades_confiaveis().toStdString(), exige_protocolo);
}

QString motivo_documento_externo(const TVerificacaoAssinatura& v, const char* documento) {
    return QStringLiteral("a Assinatura Digital d") + QString::fromUtf8(documento) + QStringLiteral(" não Confere (") +
           (v.Motivo.empty() ? QStringLiteral("não verificada") : QString::fromStdString(v.Motivo)) +
           QStringLiteral(")");
}

}  // namespace zx::fiscal
