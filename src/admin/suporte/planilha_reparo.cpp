/*
 * Reads sheet cells as numbers and gathers the lines of a text file for the company's site folder.
 * numero_celula hands the trimmed cell to le_numero_brasileiro and turns a refusal into an
 * ErroCelula, whose text is built once from the grid position. ArquivoSite holds its lines in
 * memory, already encoded, and touches the disk only in grava(), which first resolves the folder
 * through pasta_arquivos_site(); lines added after grava() reach the file only with another
 * grava().
 */
#include "admin/suporte/planilha_reparo.h"

#include "app/udm.h"
#include "common/planilha.h"
#include "platform/db/win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zx::admin::suporte {
namespace {

// Plain 0 to 9 only, where QChar::isDigit would let digits of other scripts through. Empty text is
// false, which is what refuses an empty group ("1..234,5") and a mark with nothing after it.
bool so_digitos(QStringView s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<double> le_numero_brasileiro(const QString& texto) {
    QString s = texto.trimmed();
    bool negativo = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negativo = true;
        s.remove(0, 1);
    }
    const qsizetype virgulas = s.count(QLatin1Char(','));
    const qsizetype pontos = s.count(QLatin1Char('.'));
    QString inteira;
    QString decimais;
    // With no comma a point can only be the decimal mark, so "1.234" gives 1.234 and "1.234.567"
    // is refused.
    if (virgulas > 1 || (virgulas == 0 && pontos > 1)) {
        return std::nullopt;
    }
    if (virgulas == 1 && pontos > 0) {
        // "1.234.567,89": each point ends a group, and the groups after the first are of three.
        const qsizetype virgula = s.indexOf(QLatin1Char(','));
        const QStringList grupos = s.left(virgula).split(QLatin1Char('.'));
        if (grupos.front().size() > 3) {
            return std::nullopt;
        }
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            if (!so_digitos(grupos[i]) || (i > 0 && grupos[i].size() != 3)) {
                return std::nullopt;
            }
        }
        inteira = grupos.join(QString());
        // A point after the comma stays in this part: "1,234.56" leaves "234.56", which so_digitos
        // refuses below.
        decimais = s.mid(virgula + 1);
    } else {
        const QChar marca = virgulas == 1 ? QLatin1Char(',') : QLatin1Char('.');
        const qsizetype pos = s.indexOf(marca);
        inteira = pos < 0 ? s : s.left(pos);
        decimais = pos < 0 ? QString() : s.mid(pos + 1);
        if (pos >= 0 && inteira.isEmpty()) {
            inteira = QStringLiteral("0");  // ",5"
        }
    }
    // A mark must have digits after it: "12," is refused, not read as 12.
    if (!so_digitos(inteira) || ((virgulas + pontos) > 0 && !so_digitos(decimais))) {
        return std::nullopt;
    }
    bool ok = false;
    const QString canonico = decimais.isEmpty() ? inteira : inteira + QLatin1Char('.') + decimais;
    const double valor = canonico.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return negativo ? -valor : valor;
}

QString letra_coluna(int coluna) {
    QString nome;
    // Letters have no zero, so one is taken off before each division: column 27 starts at 28,
    // gives "B" (27 % 26 = 1), goes on with 27 / 26 = 1, gives "A" and ends as "AB".
    for (int n = coluna + 1; n > 0; n = (n - 1) / 26) {
        nome.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return nome;
}

namespace {
std::string texto_erro_celula(int linha_grade, int coluna, const QString& motivo) {
    return QStringLiteral("Linha %1, coluna %2: %3.")
        .arg(linha_grade + 1)
        .arg(letra_coluna(coluna), motivo)
        .toStdString();
}
}  // namespace

// The base is built before mensagem_, so what() already holds the text here.
ErroCelula::ErroCelula(int linha_grade, int coluna, const QString& motivo)
    : std::runtime_error(texto_erro_celula(linha_grade, coluna, motivo)),
      mensagem_(QString::fromStdString(what())) {}

double numero_celula(const Planilha& planilha, int coluna, int linha,
                     std::optional<double> vazio) {
    const QString celula = planilha.celula(coluna, linha).trimmed();
    if (celula.isEmpty() && vazio) {
        return *vazio;
    }
    if (const auto valor = le_numero_brasileiro(celula)) {
        return *valor;
    }
    throw ErroCelula(linha, coluna);
}

QString pasta_arquivos_site() {
    const QString pasta = dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString().trimmed();
    // No folder set would put the file in whatever folder the program runs in.
    if (pasta.isEmpty()) {
        throw std::runtime_error(
            "O diretório de criação do arquivo não existe.\rVerifique nas configurações do "
            "sistema o campo: \"Diretório de Exportação do Arquivo de Produtos do Site\".");
    }
    if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta)) {
        throw std::runtime_error(
            (QStringLiteral("Ocorreu um erro ao criar o diretório: ") + pasta +
             QStringLiteral(". Verifique..."))
                .toStdString());
    }
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

ArquivoSite::ArquivoSite(QString nome) : nome_(std::move(nome)) {}

void ArquivoSite::linha(const QStringList& campos) {
    for (const QString& campo : campos) {
        bytes_ += db::toWin1252(campo);
        bytes_ += ';';
    }
    bytes_ += "\r\n";
}

QString ArquivoSite::grava() const {
    const QString caminho = pasta_arquivos_site() + nome_;
    QSaveFile f(caminho);
    // A short write counts as a failure and keeps commit() from running; without it QSaveFile
    // discards its temporary file.
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes_.data(), static_cast<qint64>(bytes_.size())) !=
            static_cast<qint64>(bytes_.size()) ||
        !f.commit()) {
        throw std::runtime_error((QStringLiteral("Ocorreu um erro ao gravar o arquivo: ") +
                                  caminho + QStringLiteral(". Verifique..."))
                                     .toStdString());
    }
    return caminho;
}

}  // namespace zx::admin::suporte
