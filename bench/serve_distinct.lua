-- SPDX-License-Identifier: GPL-2.0-or-later
-- wrk: every request a configuration of its own (the length runs through M20's range, and the
-- drawing number, or for a model its material, counts up), so that the server's cache never
-- answers. PRODUCT names the path.
local threads = {}

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

function init(args)
  product = os.getenv("PRODUCT") or "/api/drawing.svg"
  count = 0
end

function request()
  count = count + 1
  local length = 81 + count % 220
  local field = product:find("model") and "material" or "number"
  local path = string.format("%s?size=M20&length=%d&%s=%d-%d", product, length, field, id, count)
  return wrk.format("GET", path)
end
