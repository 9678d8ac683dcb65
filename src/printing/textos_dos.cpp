/*
 * Chooses the code printed for an item from the company's settings, and cuts free text into a
 * limited number of lines, dropping what does not fit.
 */
#include "printing/textos_dos.h"

#include "app/udm.h"

namespace zx::printing {

QString codigo_item_dos(int produto, const QString& codigo_barra) {
    const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    if (dm->qryempresa.fieldByName("USA_REFERENCIA_COMPRA_VENDA").asString() != QLatin1String("2") &&
        tipo != QLatin1String("Simples") && tipo != QLatin1String("Grade")) {
        return QString::number(produto);
    }
    return codigo_barra;
}

QStringList divide_texto_dos(QString texto, int linhas, int largura) {
    QStringList saida;
    while (!texto.isEmpty() && saida.size() < linhas) {
        const int p = static_cast<int>(texto.indexOf(QLatin1String("\r\n")));
        // With width 5, "ABCDEFG", CR LF, "HI" gives "ABCDE", "FG" and "HI". A break exactly at
        // the width still counts as within it, so no blank line follows.
        if (p < 0 || p > largura) {
            saida.append(texto.left(largura));
            texto.remove(0, largura);
        } else {
            saida.append(texto.left(p));
            texto.remove(0, p + 2);
        }
    }
    return saida;
}

}  // namespace zx::printing
