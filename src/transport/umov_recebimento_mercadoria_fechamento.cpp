/*
 * Checks the labels read against the volumes of the invoices received and words the result. The
 * invoices found by access key are expanded into one expected entry per volume, in the order of
 * the keys; each label then ticks off at most one entry, and the entries left over become the
 * lines of `diferencas`.
 */
#include "transport/umov_recebimento_mercadoria_fechamento.h"

#include "transport/rotinas_transporte.h"

#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace zx::transporte {
namespace {

// The series stays as text because the difference lines print it; matching uses its number.
struct NotaVolumesRecebida {
    QString serie;  // as stored
    int numero = 0;
    int volumes = 0;
};

// A series stored as text compared as the label's number; one that is no number matches nothing.
int serie_numerica_recebida(const QString& serie, bool& ok) {
    // "001" gives 1, while an empty or lettered series gives 0 with `ok` false. Callers must test
    // `ok`, because 0 alone could also be a real series.
    const int n = serie.trimmed().toInt(&ok);
    return ok ? n : 0;
}

std::multimap<QString, NotaVolumesRecebida> le_notas_recebidas(db::Connection& banco, int empresa,
                                                               const std::vector<QString>& chaves) {
    // A multimap, since several invoices may come back for one key. Volumes are rounded to the
    // nearest whole number: 2.4 counts as 2 and 2.5 as 3.
    std::multimap<QString, NotaVolumesRecebida> notas;
    for (const NotaCompraChave& c : notas_compra_por_chave(banco, empresa, chaves)) {
        notas.emplace(c.chave, NotaVolumesRecebida{c.serie, c.numero.toInt(),
                                                   static_cast<int>(std::lround(c.volumes))});
    }
    return notas;
}

}  // namespace

// Only unread volumes make a difference; a label that matches nothing merely counts in
// `volumes_lidos`. With an invoice of 3 volumes and labels 1, 2 and 2, volume 3 is reported
// although both totals are 3.
FechamentoRecebimento confere_volumes_recebimento(db::Connection& banco, int empresa,
                                                  const std::vector<QString>& chaves,
                                                  const std::vector<VolumeLido>& lidos) {
    const std::multimap<QString, NotaVolumesRecebida> notas =
        le_notas_recebidas(banco, empresa, chaves);

    struct Esperado {
        QString serie;
        int numero;
        int volume;  // 0: an invoice of no volume, which no label can name
        bool achado = false;
    };
    std::vector<Esperado> esperados;
    using Chave = std::tuple<int, int, int>;
    std::map<Chave, std::vector<std::size_t>>
        livres;  // by series, number and volume, in list order
    // A key given twice expands its invoices twice, and each volume then needs two labels.
    for (const QString& chave : chaves) {
        const auto [de, ate] = notas.equal_range(chave.trimmed());
        for (auto it = de; it != ate; ++it) {
            const NotaVolumesRecebida& n = it->second;
            bool ok = false;
            const int serie = serie_numerica_recebida(n.serie, ok);
            // An invoice without volumes still gets one entry, with volume 0. It is never put in
            // `livres`, so no label can tick it and it is always reported.
            const int ultimo = std::max(n.volumes, 1);
            for (int v = 1; v <= ultimo; ++v) {
                const int volume = n.volumes > 0 ? v : 0;
                // Volumes of an invoice whose series is not a number stay out as well, and are
                // reported whatever was read.
                if (ok && volume > 0) {
                    livres[{serie, n.numero, volume}].push_back(esperados.size());
                }
                esperados.push_back({n.serie, n.numero, volume});
            }
        }
    }
    for (auto& [k, lista] : livres) {
        std::reverse(lista.begin(), lista.end());  // the first in list order is taken first
    }
    // Each match uses up its entry, so a label read again finds the list empty and ticks nothing,
    // unless another invoice has the same series and number.
    for (const VolumeLido& l : lidos) {
        const auto it = livres.find({l.serie, l.numero, l.volume});
        if (it != livres.end() && !it->second.empty()) {
            esperados[it->second.back()].achado = true;
            it->second.pop_back();
        }
    }

    FechamentoRecebimento f;
    f.volumes_notas = static_cast<int>(esperados.size());
    f.volumes_lidos = static_cast<int>(lidos.size());
    for (const Esperado& e : esperados) {
        if (e.achado) {
            continue;
        }
        // The break goes between lines, not after them, so `diferencas` stays empty when nothing
        // is missing, which is what lets the receipt close.
        if (!f.diferencas.isEmpty()) {
            f.diferencas += obtem_quebra_linha();
        }
        // Number, series and volume have fixed widths of 9, 3 and 3: invoice 1234, series "1",
        // volume 2 gives "000001234/001 - Volume: 002;". Longer values are cut on the right.
        f.diferencas +=
            completa_zeros_esquerda(QString::number(e.numero), 9).left(9) + QLatin1Char('/') +
            completa_zeros_esquerda(e.serie, 3).left(3) + QStringLiteral(" - Volume: ") +
            completa_zeros_esquerda(e.volume > 0 ? QString::number(e.volume) : QString(), 3)
                .left(3) +
            QLatin1Char(';');
    }
    return f;
}

QString mensagem_diferenca_volumes(const FechamentoRecebimento& f) {
    return QStringLiteral(
               "As seguintes notas fiscais estão com diferença nas quantidades de volumes: \n") +
           f.diferencas + QStringLiteral("\n\nTotal de volumes das notas fiscais: ") +
           QString::number(f.volumes_notas) + QStringLiteral("\nTotal de volumes bipados: ") +
           QString::number(f.volumes_lidos);
}

}  // namespace zx::transporte
