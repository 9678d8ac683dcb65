#pragma once
// While alive, the program's folder is the recording report library's: every product-label call
// lands as a line "empresa|cnpj|modelo|porta|coluna|produto|codigo|descricao|referencia|tamanho|
// cor|preco|fim|unidade|preco_unidade" (amounts with two decimals) of a file of its own, and every
// person-label call as "cnpj|porta|nome|endereco|bairro|cidade|colunas|fim".

#include "common/uglobal.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

namespace zx::test {

class EtiquetasGravadas {
public:
    EtiquetasGravadas() : arquivo_(pasta_.filePath(QStringLiteral("chamadas.txt"))) {
        ::setenv("ZX_ETIQUETAS_GRAVADAS", arquivo_.toLocal8Bit().constData(), 1);
        diretorio_programa = QStringLiteral(ZX_PASTA_ETIQUETAS_GRAVADAS);
    }
    ~EtiquetasGravadas() {
        ::unsetenv("ZX_ETIQUETAS_GRAVADAS");
        diretorio_programa.clear();
    }
    EtiquetasGravadas(const EtiquetasGravadas&) = delete;
    EtiquetasGravadas& operator=(const EtiquetasGravadas&) = delete;

    // The calls so far, in order; the file starts afresh.
    QStringList chamadas() {
        QFile f(arquivo_);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QStringList l =
            QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        f.remove();
        return l;
    }

private:
    QTemporaryDir pasta_;
    QString arquivo_;
};

}  // namespace zx::test
