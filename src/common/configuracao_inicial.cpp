#include "common/configuracao_inicial.h"

#include "common/arquivo_ini.h"
#include "common/conexao_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zx {
namespace {

const QString kSecao = QStringLiteral("Zentorix");

QString contato_suporte() {
    return QStringLiteral("Entre em Contato com o Suporte Técnico: ") + fone_suporte_tecnico +
           QStringLiteral("\rEndereço de E-mail: ") + email_suporte_tecnico;
}

// True when the file exists; otherwise shows the missing-database message.
bool verifica_banco(const QString& titulo, const QString& caminho) {
    if (QFileInfo::exists(caminho)) {
        return true;
    }
    mostra_mensagem(titulo + QStringLiteral("\r\r") + caminho + QStringLiteral("\r\r") +
                    contato_suporte());
    return false;
}

bool verifica_bancos_servidor() {
    if (pasta_em_servidor(diretorio_servidor)) {
        return true;  // the server opens them; a missing file is a connection failure
    }
    return verifica_banco(QStringLiteral("Banco de Dados do Servidor não Encontrado no Diretório:"),
                          junta_caminho(diretorio_servidor, QStringLiteral("DADOS.FDB"))) &&
           verifica_banco(
               QStringLiteral(
                   "Banco de Dados do Histórico do Sistema não Encontrado no Diretório:"),
               junta_caminho(diretorio_servidor, QStringLiteral("HISTORICO_SISTEMA.FDB")));
}

QString data_arquivo(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.exists()) {
        return {};
    }
    return info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString pasta_upgrade() {
    return junta_caminho(diretorio_servidor, QStringLiteral("Upgrade"));
}

}  // namespace

QString caminho_arquivo_ini() {
    if (!arquivo_ini.isEmpty()) {
        return arquivo_ini;
    }
    const QString ambiente = qEnvironmentVariable("ZX_INI");
    if (!ambiente.isEmpty()) {
        return ambiente;
    }
    return QDir(diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : diretorio_programa)
        .filePath(QStringLiteral("zentorix.ini"));
}

bool pasta_em_servidor(const QString& pasta) {
    return pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"));
}

QString junta_caminho(const QString& pasta, const QString& arquivo) {
    const QChar sep = pasta.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    if (pasta.endsWith(sep)) {
        return pasta + arquivo;
    }
    return pasta + sep + arquivo;
}

bool carrega_configuracao_inicial() {
    diretorio_servidor.clear();
    const ArquivoIni ini(caminho_arquivo_ini());
    if (!ini.existe()) {
        mostra_mensagem(QStringLiteral("Arquivo zentorix.ini não encontrado. Verifique..."));
        return false;
    }

    // A key that does not convert leaves the keys after it empty, as the original reader did.
    auto le = [&](const char* chave) { return ini.le(kSecao, QLatin1String(chave)); };
    [&] {
        bool ok = false;
        const QString empresa = le("Empresa");
        empresa_atual = empresa.toInt(&ok);
        if (!ok) {
            empresa_atual = 0;
            return;
        }
        cliente_ini = le("Cliente");
        diretorio_servidor = le("Servidor");
        diretorio_linux = le("Diretorio Linux");
        porta_servidor = le("Porta");
        porta_ecf = le("Porta_ECF");
        porta_lpt1 = le("LPT1");
        porta_lpt2 = le("LPT2");
        porta_lpt3 = le("LPT3");
        diretorio_temp = le("Temp");
        numero_caixa = completa_zeros_esquerda(le("Numero Caixa"), 3);
        usuario_padrao = le("Usuario_padrao");
        abrir_cupom_fiscal = le("Abrir_CF");
    }();

    modo_off_line = false;
    if (!pasta_em_servidor(diretorio_servidor) &&
        (diretorio_servidor.isEmpty() || !QFileInfo(diretorio_servidor).isDir())) {
        confirmado = false;
        modo_off_line = true;
        if (mostra_configuracao_servidor) {
            mostra_configuracao_servidor();
        }
        if (!confirmado) {
            return false;
        }
    }

    const bool caixa = usa_impressora_fiscal == QLatin1String("Sim");
    if (!caixa) {
        return verifica_bancos_servidor();
    }
    if (!modo_off_line && !verifica_bancos_servidor()) {
        return false;
    }
    // Checked where this machine sees the data folder; a server's folder out of its sight is
    // the server's to open.
    const QString dados = pasta_servidor_local(diretorio_servidor);
    if (!dados.isEmpty() && (!pasta_em_servidor(diretorio_servidor) || QFileInfo(dados).isDir()) &&
        !verifica_banco(
            QStringLiteral("Banco de Dados do Frente de Caixa não Encontrado no Diretório:"),
            caminho_arquivo_servidor(QString::fromLatin1(kArquivoBancoFrenteCaixa)))) {
        return false;
    }
    if (!modo_off_line && QFileInfo::exists(caminho_arquivo_servidor(
                              QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line")))) {
        mostra_mensagem(QStringLiteral(
            "O Servidor do Sistema está em Manutenção. Você estará Trabalhando com o Frente de "
            "Caixa Off_Line"));
        modo_off_line = true;
    }
    return true;
}

QString compara_versao_arquivo(const QString& instalado, const QString& copia) {
    const QString dataInstalado = data_arquivo(instalado);
    const QString dataCopia = data_arquivo(copia);
    if (dataCopia.isEmpty() || dataInstalado == dataCopia) {
        return {};
    }
    const bool sim = mostra_confirmacao(
        QStringLiteral("O sistema detectou uma nova versão do Sistema Zentorix\rDesejas que o "
                       "sistema faça a atualização automatica agora ?"));
    return sim ? QStringLiteral("Atualizar") : QStringLiteral("Cancelar");
}

void executa_atualizador(const QString& modo) {
    const QString pasta = junta_caminho(diretorio_servidor, QStringLiteral("upgrade"));
    const QString programa = junta_caminho(pasta, QStringLiteral("atualizar"));
    if (!QFileInfo(programa).isExecutable()) {
        mostra_mensagem(
            QStringLiteral(
                "O sistema não localizou o arquivo de atualização do Sistema Zentorix\r\r"
                "Arquivo.: atualizar\rLocal...: ") +
            pasta);
        return;
    }
    // Arguments travel as a list: paths with blanks reach the updater whole.
    QProcess::startDetached(programa, {modo, QCoreApplication::applicationFilePath()});
}

bool verifica_atualizacao_automatica() {
    if (modo_off_line || falha_conexao_servidor || pasta_em_servidor(diretorio_servidor)) {
        return true;
    }
    const QString programa = QCoreApplication::applicationFilePath();
    const QString resposta = compara_versao_arquivo(
        programa, junta_caminho(pasta_upgrade(), QFileInfo(programa).fileName()));
    if (resposta == QLatin1String("Atualizar")) {
        executa_atualizador(resposta);
        return false;
    }
    if (resposta == QLatin1String("Cancelar")) {
        mostra_mensagem(QStringLiteral(
            "Atualização automática do sistema abortado pelo usuário. O sistema só executará após "
            "a atualização automática do Sistema Zentorix ter sido executado. O sistema será "
            "encerrado..."));
        return false;
    }
    return true;
}

void grava_servidor_ini() {
    try {
        ArquivoIni(caminho_arquivo_ini())
            .grava(kSecao, QStringLiteral("Servidor"), diretorio_servidor);
    } catch (const std::exception&) {
        // The folder is in use for this run; the next start asks again.
    }
}

void grava_usuario_padrao_ini(int usuario) {
    try {
        ArquivoIni(caminho_arquivo_ini())
            .grava(kSecao, QStringLiteral("Usuario_padrao"), QString::number(usuario));
    } catch (const std::exception&) {
        // Only a convenience: the login window asks again on the next start.
    }
}

}  // namespace zx
