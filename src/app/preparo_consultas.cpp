#include "app/preparo_consultas.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"

#include "common/configuracao_inicial.h"
#include "common/log_erro.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <set>

namespace zx {
namespace {

// A step prepares this many texts (a few milliseconds on a server), then lets the window answer.
constexpr std::size_t kTextosPorPasso = 8;
// No statement of the program comes near it; a longer line is no text of ours.
constexpr qsizetype kMaiorTexto = 64 * 1024;
// The file is read whole; far above what 1024 texts a connection take.
constexpr qint64 kMaiorArquivo = 32 * 1024 * 1024;

}  // namespace

QString arquivo_consultas_estacao() {
    const QFileInfo ini(caminho_arquivo_ini());
    return ini.exists() ? ini.absoluteDir().filePath(QStringLiteral("consultas_preparadas.json")) : QString();
}

ConexoesPreparo conexoes_estacao() {
    ConexoesPreparo c;
    if (dm) {
        c = {{QStringLiteral("Firebird"), &dm->Firebird},
             {QStringLiteral("Historico_Sistema"), &dm->Historico_Sistema},
             {QStringLiteral("Relatorios"), &dm->Relatorios}};
    }
    if (dm_frente_caixa) {
        c.emplace_back(QStringLiteral("Frente_Caixa"), &dm_frente_caixa->Firebird);
    }
    return c;
}

PreparoConsultas::PreparoConsultas(QString arquivo, std::function<ConexoesPreparo()> conexoes, QObject* parent)
    : QObject(parent), arquivo_(std::move(arquivo)), conexoes_(std::move(conexoes)) {}

// A file that is not what this program wrote (cut short, edited, of another kind) only costs the
// preparing: its texts are passed over, and the next close writes it anew.
void PreparoConsultas::le() {
    if (arquivo_.isEmpty()) {
        return;
    }
    QFile f(arquivo_);
    if (!f.exists() || f.size() > kMaiorArquivo || !f.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonObject porConexao = raiz.value(QStringLiteral("conexoes")).toObject();
    for (auto c = porConexao.begin(); c != porConexao.end(); ++c) {
        std::set<std::string> vistos;
        auto& lidos = lidos_[c.key()];
        for (const QJsonValue& v : c.value().toArray()) {
            const QJsonObject o = v.toObject();
            const QString sql = o.value(QStringLiteral("texto")).toString();
            const int sem_uso = o.value(QStringLiteral("sessoes_sem_uso")).toInt(-1);
            if (sql.isEmpty() || sql.size() > kMaiorTexto || sem_uso < 0 || sem_uso >= kSessoesGuardadas ||
                lidos.size() >= static_cast<std::size_t>(kTextosPorConexao)) {
                continue;
            }
            std::string texto = sql.toStdString();
            if (vistos.insert(texto).second) {
                lidos.push_back({std::move(texto), sem_uso});
            }
        }
    }
}

void PreparoConsultas::inicia(std::function<void()> ao_concluir) {
    ao_concluir_ = std::move(ao_concluir);
    le();
    for (const auto& [conexao, textos] : lidos_) {
        for (const Texto& t : textos) {
            fila_.emplace_back(conexao, t.sql);
        }
    }
    agenda();
}

void PreparoConsultas::agenda() {
    if (agendado_ || suspenso_ || concluido_) {
        return;
    }
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        agendado_ = false;
        if (!suspenso_) {
            prepara_parte();
        }
    });
}

void PreparoConsultas::suspende(bool suspende) {
    suspenso_ = suspende;
    agenda();
}

void PreparoConsultas::prepara_parte() {
    if (proximo_ >= fila_.size() && !passos_.empty()) {
        const std::function<void()> passo = std::move(passos_.front());
        passos_.erase(passos_.begin());
        try {
            passo();
        } catch (const std::exception& e) {
            // Only what a first use would have done; that use will do it, or say why.
            grava_log_erro(QString::fromUtf8(e.what()));
        }
        agenda();
        return;
    }
    if (proximo_ >= fila_.size()) {
        fila_.clear();
        concluido_ = true;
        if (ao_concluir_) {
            ao_concluir_();
        }
        return;
    }
    // The step's texts of one connection: those of a connection gone (a module closed) are dropped.
    const QString conexao = fila_[proximo_].first;
    std::vector<std::string> parte;
    for (; proximo_ < fila_.size() && fila_[proximo_].first == conexao && parte.size() < kTextosPorPasso; ++proximo_) {
        parte.push_back(fila_[proximo_].second);
    }
    for (const auto& [nome, c] : conexoes_()) {
        if (nome == conexao) {
            preparadas_ += static_cast<int>(c->prepareAhead(parte));
        }
    }
    agenda();
}

void PreparoConsultas::grava() const {
    if (arquivo_.isEmpty()) {
        return;
    }
    // A connection not open now, or not used this session (a till off-line), keeps what the file
    // had for it as it stood.
    std::map<QString, std::vector<std::string>> usados;
    for (const auto& [nome, c] : conexoes_()) {
        if (auto textos = c->textsUsed(); !textos.empty()) {
            usados[nome] = std::move(textos);
        }
    }
    QJsonObject porConexao;
    const auto grava_conexao = [&](const QString& nome, const std::vector<std::string>* agora) {
        QJsonArray textos;
        std::set<std::string> postos;
        const auto junta = [&](const std::string& sql, int sem_uso) {
            if (textos.size() < kTextosPorConexao && postos.insert(sql).second) {
                textos.append(QJsonObject{{QStringLiteral("texto"), QString::fromStdString(sql)},
                                          {QStringLiteral("sessoes_sem_uso"), sem_uso}});
            }
        };
        if (agora) {
            for (const std::string& sql : *agora) {
                junta(sql, 0);
            }
        }
        const auto lidos = lidos_.find(nome);
        if (lidos != lidos_.end()) {
            for (const Texto& t : lidos->second) {
                if (!agora) {
                    junta(t.sql, t.sessoes_sem_uso);
                } else if (t.sessoes_sem_uso + 1 < kSessoesGuardadas) {
                    junta(t.sql, t.sessoes_sem_uso + 1);
                }
            }
        }
        porConexao.insert(nome, textos);
    };
    for (const auto& [nome, agora] : usados) {
        grava_conexao(nome, &agora);
    }
    for (const auto& [nome, lidos] : lidos_) {
        if (!usados.count(nome)) {
            grava_conexao(nome, nullptr);
        }
    }
    QSaveFile f(arquivo_);
    if (!f.open(QIODevice::WriteOnly)) {
        grava_log_erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo_, f.errorString()));
        return;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("conexoes"), porConexao}}).toJson(QJsonDocument::Compact));
    if (!f.commit()) {
        grava_log_erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo_, f.errorString()));
    }
}

}  // namespace zx
